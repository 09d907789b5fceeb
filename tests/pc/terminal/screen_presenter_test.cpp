// The presenter's pace for status rows, on the virtual time given to each
// frame: a typed character and a Down show their row and the cursor at
// once, the status rows at most every 100 ms and never later than that;
// everything else goes at once; whatever happens, the terminal ends
// showing exactly the video memory.
#include "pc/terminal/screen_presenter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "editor_screen.h"
#include "presented_terminal.h"

namespace pc {
namespace {

constexpr std::int64_t kInterval = ScreenPresenter::kStatusIntervalMs;

std::string ShownRow(const AnsiScreen& screen, int row) {
  std::string text;
  for (int column = 1; column <= kScreenColumns; ++column)
    text += static_cast<char>(screen.At(column, row).character);
  return text;
}

std::string VideoRow(const Video& video, int row) {
  std::string text;
  for (int column = 1; column <= kScreenColumns; ++column) text += static_cast<char>(video.At(column, row).character);
  return text;
}

// As the host's waits do: until the moment `until`, a frame whenever held
// rows fall due.
void WaitUntil(PresentedTerminal& terminal, Video& video, std::int64_t until) {
  for (int frames = 0; frames < 3; ++frames) {
    std::optional<std::int64_t> due = terminal.Presenter().HeldRowsDueMs();
    if (!due || *due > until) return;
    terminal.Show(video, *due, true);
  }
  ADD_FAILURE() << "held rows are still owed after the frames made when they fell due";
}

// The editor typing at line 1, column 1 in insert mode: the line's text
// moves right, the status line's column counts.
class Typist {
 public:
  explicit Typist(Video& video) : video_(video) {}
  void Type(char c) {
    typed_ += c;
    Put(video_, 1, 3, typed_ + "DEVICE=DRIVER1001");
    Put(video_, 33, 2, std::to_string(typed_.size() + 1) + " ", kStatus);
    video_.SetCursor(static_cast<int>(typed_.size()) + 1, 3);
  }

 private:
  Video& video_;
  std::string typed_;
};

class ScreenPresenterTest : public ::testing::Test {
 protected:
  ScreenPresenterTest() : video(EditorScreen()), typist(video) {
    video.SetStatusRows(Rows({2}));
    terminal.Show(video, 0, true);
  }

  // The terminal shows the video's rows but the status row, which shows
  // what it showed before; the cursor is in place.
  void ExpectAllButStatusRow(const std::string& statusShown) {
    EXPECT_EQ(ShownRow(terminal.Screen(), 2), statusShown);
    for (int row = 1; row <= kScreenRows; ++row)
      if (row != 2) {
        EXPECT_EQ(ShownRow(terminal.Screen(), row), VideoRow(video, row)) << "row " << row;
      }
    EXPECT_EQ(terminal.Screen().CursorColumn(), video.CursorColumn());
    EXPECT_EQ(terminal.Screen().CursorRow(), video.CursorRow());
  }

  PresentedTerminal terminal;
  Video video;
  Typist typist;
};

TEST_F(ScreenPresenterTest, TypedCharactersShowAtOnceAndTheirColumnAtMostEvery100Ms) {
  // The first key after a pause shows everything at once.
  typist.Type('a');
  terminal.Show(video, 1000, true);
  EXPECT_EQ(terminal.Mismatch(video), "");
  EXPECT_FALSE(terminal.Presenter().HeldRowsDueMs());
  const std::string column2 = VideoRow(video, 2);

  // The next keys within 100 ms: the typed cell alone (insert and the character).
  for (std::int64_t t : {1025, 1050, 1075}) {
    SCOPED_TRACE(t);
    typist.Type('b');
    std::string bytes = terminal.Show(video, t, true);
    EXPECT_LE(bytes.size(), 5u) << testing::PrintToString(bytes);
    ExpectAllButStatusRow(column2);
    EXPECT_EQ(terminal.Presenter().HeldRowsDueMs(), 1000 + kInterval);
  }
  // Due: the wait ends to send it.
  terminal.Show(video, 1000 + kInterval, true);
  EXPECT_EQ(terminal.Mismatch(video), "");
  EXPECT_FALSE(terminal.Presenter().HeldRowsDueMs());

  // The next hold is due 100 ms after that.
  typist.Type('c');
  terminal.Show(video, 1110, true);
  ExpectAllButStatusRow(VideoRow(video, 2).replace(32, 1, "5"));
  EXPECT_EQ(terminal.Presenter().HeldRowsDueMs(), 1000 + 2 * kInterval);
}

TEST_F(ScreenPresenterTest, EveryOtherChangeSendsTheHeldRowsWithItAtOnce) {
  struct Case {
    const char* what;
    void (*change)(Video&);
    bool holdStatus;
  };
  const Case cases[] = {
      {"a row beyond the cursor's", [](Video& v) { Put(v, 1, 10, "REM"); }, true},
      {"the message row", [](Video& v) { Put(v, 1, 1, "Find:", kMessage); }, true},
      {"a scroll over the status row", [](Video& v) { v.ScrollDown(1, 2, 80, 25, kText); }, true},
      {"the program giving the terminal back", [](Video&) {}, false},
  };
  std::int64_t t = 1000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    t += 1000;
    typist.Type('a');
    terminal.Show(video, t, true);
    typist.Type('b');
    terminal.Show(video, t + 10, true);
    ASSERT_TRUE(terminal.Presenter().HeldRowsDueMs());
    typist.Type('c');
    c.change(video);
    terminal.Show(video, t + 20, c.holdStatus);
    EXPECT_EQ(terminal.Mismatch(video), "");
    EXPECT_FALSE(terminal.Presenter().HeldRowsDueMs());
  }
}

TEST_F(ScreenPresenterTest, HeldRowsThatTheProgramPutBackAreOwedNoMore) {
  typist.Type('a');
  terminal.Show(video, 1000, true);
  const Video shown = video;
  typist.Type('b');
  terminal.Show(video, 1010, true);
  ASSERT_TRUE(terminal.Presenter().HeldRowsDueMs());
  video = shown;
  terminal.Show(video, 1020, true);
  EXPECT_FALSE(terminal.Presenter().HeldRowsDueMs());
  EXPECT_EQ(terminal.Mismatch(video), "");
}

// The bench's paces: 80 keys 25 ms apart typed at the start of a line,
// and Downs on the bottom row that scroll the window.
TEST_F(ScreenPresenterTest, PacedKeysStayWithinTheirBudgets) {
  std::size_t bytes = 0;
  std::int64_t t = 1000;
  const std::string typed = "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnop";
  for (char c : typed) {
    WaitUntil(terminal, video, t);
    typist.Type(c);
    bytes += terminal.Show(video, t, true).size();
    t += 25;
  }
  WaitUntil(terminal, video, t + kInterval);
  EXPECT_EQ(terminal.Mismatch(video), "");
  EXPECT_LE(bytes, 20 * typed.size()) << "typing";

  video = EditorScreen();
  video.SetStatusRows(Rows({2}));
  video.SetCursor(1, 25);
  terminal.Show(video, t, true);
  t += 1000;
  bytes = 0;
  const int downs = 60;
  for (int n = 24; n < 24 + downs; ++n) {
    WaitUntil(terminal, video, t);
    video.ScrollUp(1, 3, 80, 25, kText);
    Put(video, 1, 25, "DEVICE=DRIVER" + std::to_string(1000 + n));
    Put(video, 23, 2, std::to_string(n), kStatus);
    bytes += terminal.Show(video, t, true).size();
    t += 25;
  }
  WaitUntil(terminal, video, t + kInterval);
  EXPECT_EQ(terminal.Mismatch(video), "");
  EXPECT_LE(bytes, 30u * downs) << "scrolling Downs";
}

// Random frames at random times on a screen of two windows (status rows 2
// and 13): after every frame, each row the terminal shows differently from
// the video is a status row, less than 100 ms after status rows were last
// sent, and the cursor is in place; once the keys stop, the terminal shows
// exactly the video.
TEST_F(ScreenPresenterTest, RandomFramesShowEverythingButStatusRowsAndThoseWithin100Ms) {
  std::mt19937 random(12);
  auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  const RowSet status = Rows({2, 13});
  for (int column = 1; column <= kScreenColumns; ++column) video.At(column, 13) = Cell{' ', kStatus};
  video.SetStatusRows(status);
  std::int64_t t = 1000;
  terminal.Show(video, t, true);
  // A status row is held at most until 100 ms after status rows were last sent.
  std::int64_t statusSent = t;
  auto statusShown = [&] {
    std::vector<AnsiScreen::Glyph> glyphs;
    for (int row : {2, 13})
      for (int column = 1; column <= kScreenColumns; ++column) glyphs.push_back(terminal.Screen().At(column, row));
    return glyphs;
  };
  bool stale = false;  // the terminal shows status rows out of date until the next frame
  auto show = [&](std::int64_t now) {
    if (stale) {
      ASSERT_LE(now, statusSent + kInterval) << "held rows sent late";
    }
    const std::vector<AnsiScreen::Glyph> before = statusShown();
    terminal.Show(video, now, true);
    if (statusShown() != before) statusSent = now;
    stale = false;
    for (int row = 1; row <= kScreenRows; ++row) {
      if (ShownRow(terminal.Screen(), row) == VideoRow(video, row)) continue;
      ASSERT_TRUE(status[row - 1]) << "row " << row;
      ASSERT_LT(now - statusSent, kInterval) << "row " << row;
      ASSERT_TRUE(terminal.Presenter().HeldRowsDueMs());
      stale = true;
    }
    if (!video.CursorHidden()) {
      ASSERT_EQ(terminal.Screen().CursorColumn(), video.CursorColumn());
      ASSERT_EQ(terminal.Screen().CursorRow(), video.CursorRow());
    }
  };
  for (int frame = 0; frame < 2000; ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    t += pick(0, 60);
    // The waits before the frame: held rows are sent when due.
    while (std::optional<std::int64_t> due = terminal.Presenter().HeldRowsDueMs()) {
      if (*due > t) break;
      show(*due);
      ASSERT_FALSE(terminal.Presenter().HeldRowsDueMs());
    }
    for (int i = pick(1, 3); i > 0; --i) {
      switch (pick(0, 7)) {
        case 0:
        case 1:
          Put(video, pick(30, 40), pick(0, 1) ? 2 : 13, std::to_string(pick(1, 999)), kStatus);
          break;
        case 2: {  // a character typed on the cursor's row
          int row = video.CursorRow();
          Put(video, video.CursorColumn(), row, std::string(1, static_cast<char>(pick('a', 'z'))),
              row == 2 || row == 13 ? kStatus : kText);
          video.SetCursor(std::min(video.CursorColumn() + 1, 80), row);
          break;
        }
        case 3:  // a Down that scrolls the lower window
          video.ScrollUp(1, 14, 80, 25, kText);
          Put(video, 1, 25, "DEVICE=DRIVER" + std::to_string(pick(1, 99)));
          video.SetCursor(1, 25);
          break;
        case 4:
          video.SetCursor(pick(1, 80), pick(1, 25));
          break;
        case 5:
          Put(video, pick(1, 70), pick(1, 25), "REM", static_cast<std::uint8_t>(pick(0, 127)));
          break;
        case 6:
          if (pick(0, 3) == 0) video.ScrollDown(1, pick(1, 24), 80, 25, kText);
          break;
        default:
          video.SetCursorShape(pick(0, 3) == 0 ? kCursorHidden : kCursorUnderlineColour);
      }
    }
    show(t);
    if (HasFatalFailure()) return;
  }
  if (std::optional<std::int64_t> due = terminal.Presenter().HeldRowsDueMs()) show(*due);
  EXPECT_FALSE(terminal.Presenter().HeldRowsDueMs());
  EXPECT_EQ(terminal.Mismatch(video), "");
}

}  // namespace
}  // namespace pc
