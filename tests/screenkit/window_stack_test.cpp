/*
 * Checks that windows come off the kit's stack leaving the screen and cursor as they were, and
 * that an exploding window grows from the centre yet ends like a plain one. The fixture fills the
 * screen with a pattern, and tests compare snapshots taken before an open and after its drop.
 * Opens and drops pair up even when an open is refused, so a drop after a refusal closes nothing.
 * Growth is observed through a clock that looks at the screen at each pause.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "pc/virtual/virtual_pc.h"
#include "screen_pattern.h"
#include "screenkit/screen_kit.h"

namespace {

using screenkit::ScreenKit;
using screenkit_test::FillPattern;

// Cells, cursor position and cursor shape compared as one value, so a window that restores the
// text but loses the cursor still fails.
struct Snapshot {
  pc::ScreenCells cells;
  int column, row;
  std::uint16_t shape;
  friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

Snapshot Take(const pc::Video& video) {
  return Snapshot{video.Cells(), video.CursorColumn(), video.CursorRow(), video.CursorShape()};
}

struct WindowStack : testing::Test {
  pc::VirtualPc vpc;
  ScreenKit kit{vpc.pc()};
  void SetUp() override { FillPattern(vpc.video); }
};

TEST_F(WindowStack, DropGivesBackCellsAndCursor) {
  Snapshot before = Take(vpc.video);
  ASSERT_TRUE(kit.Open_Window(10, 5, 30, 12, 15, 4, 2));
  EXPECT_EQ(vpc.video.At(10, 5).character, 0xC9);
  // Columns 11 to 29 are the 19 inside a frame running from 10 to 30; all must be blanked, with no
  // pattern showing through.
  EXPECT_EQ(vpc.RowText(8, 11, 29), std::string(19, ' '));
  kit.Put_Text(12, 7, 14, 4, "inside");
  vpc.video.SetCursor(40, 20);
  kit.Cursor_Hide();
  kit.Drop_Window();
  EXPECT_TRUE(Take(vpc.video) == before);
  EXPECT_EQ(kit.OpenWindowCount(), 0);
}

TEST_F(WindowStack, NestedOverlappingWindowsComeOffInOrder) {
  struct Box {
    // The first box fills the screen and the later ones overlap it and partly each other, so a
    // drop in the wrong order or from the wrong copy leaves visible damage.
    int x1, y1, x2, y2, style;
  } boxes[] = {{1, 1, 80, 25, 2}, {24, 12, 75, 17, 1}, {9, 10, 60, 20, 3}, {50, 5, 80, 9, 4}};
  std::vector<Snapshot> before;
  for (const Box& b : boxes) {
    before.push_back(Take(vpc.video));
    // The count of snapshots, 1 to 4, serves as the background, which gives each window its own
    // colour.
    ASSERT_TRUE(kit.Open_Window(b.x1, b.y1, b.x2, b.y2, 15, static_cast<int>(before.size()), b.style));
    kit.Put_Text(b.x1 + 1, b.y1 + 1, 14, 0, "text written into the window");
    vpc.video.SetCursor(b.x1 + 2, b.y2 - 1);
    vpc.video.SetCursorShape(static_cast<std::uint16_t>(0x0100 * before.size()));
  }
  EXPECT_EQ(kit.OpenWindowCount(), 4);
  while (!before.empty()) {
    kit.Drop_Window();
    EXPECT_TRUE(Take(vpc.video) == before.back()) << "after dropping window " << before.size();
    before.pop_back();
  }
}

TEST_F(WindowStack, FifthWindowIsRefusedAndChangesNothing) {
  Snapshot start = Take(vpc.video);
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(kit.Open_Window(2 + i, 2 + i, 40 + i, 12 + i, 15, i, 1));
  Snapshot four = Take(vpc.video);
  std::int64_t time = vpc.clock.Milliseconds();
  EXPECT_FALSE(kit.Open_Window(1, 1, 80, 25, 15, 7, 2));
  EXPECT_FALSE(kit.Explode_Window(1, 1, 80, 25, 15, 7, 2));
  EXPECT_TRUE(Take(vpc.video) == four);
  // A refused explode must not run its animation either, so virtual time stands still.
  EXPECT_EQ(vpc.clock.Milliseconds(), time);
  EXPECT_EQ(kit.OpenWindowCount(), 4);
  // The drops that pair with the two refused opens close nothing: the four
  // windows stay. Then one drop makes room, and four drops give the first
  // screen back.
  kit.Drop_Window();
  kit.Drop_Window();
  EXPECT_EQ(kit.OpenWindowCount(), 4);
  EXPECT_TRUE(Take(vpc.video) == four);
  kit.Drop_Window();
  // Three windows are left at this point, so this one is the fourth again and the four drops below
  // empty the stack.
  ASSERT_TRUE(kit.Open_Window(60, 20, 70, 24, 15, 2, 1));
  for (int i = 0; i < 4; ++i) kit.Drop_Window();
  EXPECT_TRUE(Take(vpc.video) == start);
}

TEST_F(WindowStack, DropWithNoWindowOpenDoesNothing) {
  Snapshot start = Take(vpc.video);
  kit.Drop_Window();
  ASSERT_TRUE(kit.Open_Window(5, 5, 10, 10, 15, 1, 1));
  kit.Drop_Window();
  kit.Drop_Window();
  kit.Drop_Window();
  EXPECT_TRUE(Take(vpc.video) == start);
  EXPECT_EQ(kit.OpenWindowCount(), 0);
}

TEST_F(WindowStack, WindowReachingOffTheScreenGivesBackWhatItCovered) {
  Snapshot start = Take(vpc.video);
  // Asks for columns to 95 and rows to 30; the frame is cut at the screen edge, so its lower right
  // corner appears at 80, 25.
  ASSERT_TRUE(kit.Open_Window(70, 20, 95, 30, 15, 1, 2));
  EXPECT_EQ(vpc.video.At(70, 20).character, 0xC9);
  EXPECT_EQ(vpc.video.At(80, 25).character, 0xBC);
  kit.Drop_Window();
  EXPECT_TRUE(Take(vpc.video) == start);
}

TEST_F(WindowStack, ExplodeEndsExactlyLikeOpen) {
  struct Box {
    int x1, y1, x2, y2, style;
  } boxes[] = {{24, 12, 75, 17, 1}, {1, 1, 80, 25, 2}, {50, 20, 74, 24, 3}, {10, 10, 10, 10, 4}, {3, 4, 4, 9, 1}};
  for (const Box& b : boxes) {
    pc::VirtualPc opened;
    ScreenKit openKit{opened.pc()};
    // Both screens get the same pattern, seeded from the box, so any difference afterwards comes
    // from the way the window was opened.
    FillPattern(opened.video, b.x1);
    FillPattern(vpc.video, b.x1);
    Snapshot start = Take(vpc.video);
    kit.explodeDelay = 300;
    ASSERT_TRUE(openKit.Open_Window(b.x1, b.y1, b.x2, b.y2, 15, 4, b.style));
    ASSERT_TRUE(kit.Explode_Window(b.x1, b.y1, b.x2, b.y2, 15, 4, b.style));
    EXPECT_TRUE(Take(vpc.video) == Take(opened.video)) << b.x1 << "," << b.y1;
    kit.Drop_Window();
    EXPECT_TRUE(Take(vpc.video) == start);
  }
}

// A clock that notes, at each pause, the rectangle the frame so far covers.
struct FrameWatchingClock : pc::Clock {
  pc::Video& video;
  std::vector<std::array<int, 4>> frames;
  int waited = 0;
  explicit FrameWatchingClock(pc::Video& v) : video(v) {}
  pc::TimeOfDay Now() override { return {}; }
  void Delay(int ms) override {
    waited += ms;
    // Starts inverted, beyond the far edges, so the first matching cell sets all four sides. A
    // frame with no such cell stays at 81, 26, 0, 0 and fails the test's column checks.
    std::array<int, 4> box{81, 26, 0, 0};
    for (int row = 1; row <= 25; ++row)
      for (int column = 1; column <= 80; ++column)
        if (video.At(column, row).attribute == 0x4F) {
          box = {std::min(box[0], column), std::min(box[1], row), std::max(box[2], column), std::max(box[3], row)};
        }
    frames.push_back(box);
  }
};

TEST_F(WindowStack, ExplodeGrowsFromTheCentreWithoutANoticeablePause) {
  // The pattern's attributes run from 0 to 127 and so include 0x4F, which the clock would take for
  // part of the frame.
  vpc.video.Cells().fill(pc::Cell{});
  FrameWatchingClock clock{vpc.video};
  // Shares every device with the fixture's PC except the clock, so the pauses reach the watcher
  // while the drawing lands on the screen it reads.
  pc::Pc watched{vpc.pc().dos, clock, vpc.keyboard, vpc.video, vpc.speaker, vpc.machine};
  ScreenKit watchedKit{watched};
  watchedKit.explodeDelay = 300;
  ASSERT_TRUE(watchedKit.Explode_Window(1, 1, 80, 25, 15, 4, 2));
  ASSERT_GE(clock.frames.size(), 5u);
  EXPECT_GT(clock.waited, 0);
  EXPECT_LT(clock.waited, 50);  // milliseconds for the whole screen
  for (std::size_t i = 0; i < clock.frames.size(); ++i) {
    auto [x1, y1, x2, y2] = clock.frames[i];
    EXPECT_LE(x1, 41);
    EXPECT_GE(x2, 40);
    // With 80 columns the middle falls between 40 and 41, so one column of difference is allowed:
    // a full frame gives 39 on the left and 40 on the right.
    EXPECT_LE(std::abs((40 - x1) - (x2 - 40)), 1) << "frame " << i << " is not centred";
    if (i > 0) {
      EXPECT_LE(x1, clock.frames[i - 1][0]);
      EXPECT_GE(x2, clock.frames[i - 1][2]);
      EXPECT_LE(y1, clock.frames[i - 1][1]);
      EXPECT_GE(y2, clock.frames[i - 1][3]);
    }
  }
  EXPECT_GT(clock.frames.front()[0], 30);  // starts small
}

TEST_F(WindowStack, ExplodeDelayPacesTheGrowthInVirtualTime) {
  struct Case {
    int delay;
    bool waits;
  } cases[] = {{0, false}, {-5, false}, {200, true}, {300, true}, {5000, true}};
  // Below any possible wait, so the first waiting case passes and each later one must beat the
  // case before it.
  std::int64_t previous = -1;
  for (const Case& c : cases) {
    kit.explodeDelay = c.delay;
    std::int64_t start = vpc.clock.Milliseconds();
    ASSERT_TRUE(kit.Explode_Window(1, 1, 80, 25, 15, 1, 2));
    kit.Drop_Window();
    std::int64_t waited = vpc.clock.Milliseconds() - start;
    EXPECT_EQ(waited > 0, c.waits) << c.delay;
    if (c.waits) {
      EXPECT_GT(waited, previous) << "a larger delay must wait longer";
      previous = waited;
    }
  }
}

}  // namespace
