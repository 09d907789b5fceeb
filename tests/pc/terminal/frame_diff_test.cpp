// The frame diff: which terminal operations turn what the terminal shows
// into the next frame, checked through a recording sink; and, for frames
// made by random writes and BIOS scrolls, that the operations always give
// exactly the next frame.
#include "pc/terminal/frame_diff.h"

#include <gtest/gtest.h>

#include <random>
#include <span>
#include <string>
#include <vector>

namespace pc {
namespace {

class RecordingSink : public FrameSink {
 public:
  void Scroll(int top, int bottom, int lines, std::uint8_t fill) override {
    ops.push_back("scroll " + std::to_string(top) + "-" + std::to_string(bottom) + " by " + std::to_string(lines) +
                  " fill " + std::to_string(fill));
  }
  void Shift(int row, int column, int count, std::uint8_t fill) override {
    ops.push_back("shift " + std::to_string(column) + "," + std::to_string(row) + " by " + std::to_string(count) +
                  " fill " + std::to_string(fill));
  }
  void Write(int row, int column, int count) override {
    ops.push_back("write " + std::to_string(column) + "," + std::to_string(row) + " x" + std::to_string(count));
  }
  void Cursor(int column, int row, CursorLook look) override {
    ops.push_back("cursor " + std::to_string(column) + "," + std::to_string(row) +
                  (look == CursorLook::kHidden ? " hidden" : ""));
  }
  std::vector<std::string> ops;
};

constexpr std::uint8_t kText = 0x1E;
constexpr std::uint8_t kStatus = 0x38;

void Put(Video& video, int column, int row, std::string_view text, std::uint8_t attribute = kText) {
  for (char c : text) video.At(column++, row) = Cell{static_cast<std::uint8_t>(c), attribute};
}

// Row r of the text: its number and eight letters that differ from those
// of the rows around it and from each other ("3 pszcfilo").
std::string RowText(int row) {
  std::string text = std::to_string(row) + " ";
  for (int i = 0; i < 8; ++i) text += static_cast<char>('a' + (row * 5 + i * 3) % 26);
  return text;
}

// An editor-like screen: a status line on row 2, rows of text on rows 3-25.
Video EditorScreen() {
  Video video;
  for (Cell& cell : video.Cells()) cell = Cell{' ', kText};
  for (int column = 1; column <= kScreenColumns; ++column) video.At(column, 2) = Cell{' ', kStatus};
  Put(video, 2, 2, "CONFIG.SYS      Line 1     Col 1", kStatus);
  for (int row = 3; row <= kScreenRows; ++row) Put(video, 1, row, RowText(row));
  video.ClearScrolls();
  return video;
}

ShownScreen Showing(const Video& video) {
  ShownScreen shown;
  shown.cells = video.Cells();
  return shown;
}

std::vector<std::string> Diff(const ShownScreen& shown, const Video& next, const DiffOptions& options) {
  RecordingSink sink;
  DiffFrames(shown, next.Cells(), next.Scrolls().Records(), options, next.CursorColumn(), next.CursorRow(),
             CursorLook::kUnderline, sink);
  return sink.ops;
}

constexpr DiffOptions kExact{true, true};
constexpr DiffOptions kWide{false, false};

// A change made to the editor-like screen, with the cursor at 1,1 unless
// it moves it, and the operations that must show it.
struct ChangeCase {
  const char* what;
  void (*change)(Video&);
  DiffOptions options;
  std::vector<std::string> ops;
};

void CheckChanges(std::span<const ChangeCase> cases) {
  Video before = EditorScreen();
  ShownScreen shown = Showing(before);
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(c.what);
    Video next = before;
    next.SetCursor(1, 1);
    c.change(next);
    EXPECT_EQ(Diff(shown, next, c.options), c.ops);
  }
}

TEST(FrameDiffTest, OnlyWhatChangedIsWritten) {
  const ChangeCase cases[] = {
      {"nothing", [](Video& v) { v.SetCursor(1, 3); }, kExact, {"cursor 1,3"}},
      {"the cursor alone", [](Video& v) { v.SetCursor(9, 7); }, kExact, {"cursor 9,7"}},
      {"a character typed over one", [](Video& v) {
         Put(v, 5, 3, "X");
         Put(v, 34, 2, "6", kStatus);
         v.SetCursor(6, 3);
       }, kExact, {"write 34,2 x1", "write 5,3 x1", "cursor 6,3"}},
      {"two runs in one row", [](Video& v) { Put(v, 1, 4, "d"); Put(v, 10, 4, "X"); }, kExact,
       {"write 1,4 x1", "write 10,4 x1", "cursor 1,1"}},
      {"a character inserted: the rest of the row moves right", [](Video& v) {
         Put(v, 3, 3, "X" + RowText(3).substr(2));
         v.SetCursor(4, 3);
       }, kExact, {"shift 3,3 by 1 fill 30", "write 3,3 x1", "cursor 4,3"}},
      {"the same on a terminal wider than 80: written out", [](Video& v) {
         Put(v, 3, 3, "X" + RowText(3).substr(2));
         v.SetCursor(4, 3);
       }, kWide, {"write 3,3 x9", "cursor 4,3"}},
      {"a character deleted: the rest moves left, the last cell comes in blank", [](Video& v) {
         Put(v, 2, 5, RowText(5).substr(2) + " ");
       }, kExact, {"shift 2,5 by -1 fill 30", "cursor 1,1"}},
      {"the same where a shift does not fill: the last cell is written", [](Video& v) {
         Put(v, 2, 5, RowText(5).substr(2) + " ");
       }, DiffOptions{false, true}, {"shift 2,5 by -1 fill 30", "write 80,5 x1", "cursor 1,1"}},
  };
  CheckChanges(cases);
}

TEST(FrameDiffTest, ABiosScrollOfRowsIsATerminalScrollAndOneNewRow) {
  const ChangeCase cases[] = {
      {"up, the line that came in painted", [](Video& v) {
         v.ScrollUp(1, 3, 80, 25, kText);
         Put(v, 1, 25, "FILES=40");
         Put(v, 23, 2, "2", kStatus);
         v.SetCursor(1, 25);
       }, kExact, {"scroll 3-25 by 1 fill 30", "write 23,2 x1", "write 1,25 x8", "cursor 1,25"}},
      {"down, at the top", [](Video& v) {
         v.ScrollDown(1, 3, 80, 25, kText);
         Put(v, 1, 3, "REM");
       }, kExact, {"scroll 3-25 by -1 fill 30", "write 1,3 x3", "cursor 1,1"}},
      {"three in a row are one scroll", [](Video& v) {
         for (int i = 0; i < 3; ++i) v.ScrollUp(1, 3, 80, 25, kText);
       }, kExact, {"scroll 3-25 by 3 fill 30", "cursor 1,1"}},
      {"rows that come in are unknown where scrolling does not fill them: written whole", [](Video& v) {
         v.ScrollUp(1, 3, 80, 25, kText);
         Put(v, 1, 25, "FILES=40");
       }, kWide, {"scroll 3-25 by 1 fill 30", "write 1,25 x80", "cursor 1,1"}},
      {"a scroll of part of the rows' width: terminals cannot, the cells are written", [](Video& v) {
         v.ScrollUp(1, 24, 40, 25, kText);
       }, kExact, {"write 2,24 x1", "write 4,24 x8", "write 1,25 x2", "write 4,25 x8", "cursor 1,1"}},
      {"more lines than the rows hold: nothing stays, nothing to scroll", [](Video& v) {
         for (int i = 0; i < 30; ++i) v.ScrollUp(1, 20, 80, 25, kText);
       }, kExact, {"write 1,20 x2", "write 4,20 x8", "write 1,21 x2", "write 4,21 x8", "write 1,22 x2",
                   "write 4,22 x8", "write 1,23 x2", "write 4,23 x8", "write 1,24 x2", "write 4,24 x8",
                   "write 1,25 x2", "write 4,25 x8", "cursor 1,1"}},
      {"a scroll whose rows were then all painted anew: no scroll", [](Video& v) {
         v.ScrollUp(1, 24, 80, 25, kText);
         Put(v, 1, 24, RowText(24));
         Put(v, 1, 25, RowText(25));
       }, kExact, {"cursor 1,1"}},
  };
  CheckChanges(cases);
}

TEST(FrameDiffTest, AScreenNotKnownIsWrittenWhole) {
  Video next = EditorScreen();
  ShownScreen shown;
  shown.Forget();
  std::vector<std::string> ops = Diff(shown, next, kExact);
  ASSERT_EQ(ops.size(), 26u);
  for (int row = 1; row <= kScreenRows; ++row)
    EXPECT_EQ(ops[static_cast<std::size_t>(row - 1)], "write 1," + std::to_string(row) + " x80");
}

// A sink that does to a screen model what the terminal does.
class ModelSink : public FrameSink {
 public:
  ModelSink(ShownScreen& screen, const ScreenCells& next, const DiffOptions& options)
      : screen_(screen), next_(next), options_(options) {}
  void Scroll(int top, int bottom, int lines, std::uint8_t fill) override {
    ApplyScroll(screen_, top, bottom, lines, fill, ScrollFillsBlanks(options_, fill));
  }
  void Shift(int row, int column, int count, std::uint8_t fill) override {
    ApplyShift(screen_, row, column, count, fill, ScrollFillsBlanks(options_, fill));
  }
  void Write(int row, int column, int count) override {
    for (int c = column; c < column + count; ++c) {
      int index = (row - 1) * kScreenColumns + (c - 1);
      screen_.cells[index] = next_[index];
      screen_.unknown[index] = false;
    }
  }
  void Cursor(int, int, CursorLook) override {}

 private:
  ShownScreen& screen_;
  const ScreenCells& next_;
  const DiffOptions& options_;
};

TEST(FrameDiffTest, RandomWritesAndScrollsAlwaysEndInTheNextFrame) {
  std::mt19937 random(20261222);
  auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  for (DiffOptions options : {kExact, kWide, DiffOptions{true, false}}) {
    Video video = EditorScreen();
    ShownScreen shown = Showing(video);
    for (int frame = 0; frame < 400; ++frame) {
      SCOPED_TRACE("frame " + std::to_string(frame));
      int changes = pick(0, 6);
      for (int i = 0; i < changes; ++i) {
        switch (pick(0, 4)) {
          case 0: {  // a row shifted, as typing and deleting do
            int row = pick(1, 25), column = pick(1, 70), count = pick(1, 9);
            ShownScreen moved = Showing(video);
            ApplyShift(moved, row, column, pick(0, 1) ? count : -count, kText, false);
            for (int c = 1; c <= kScreenColumns; ++c) {
              int index = (row - 1) * kScreenColumns + (c - 1);
              video.Cells()[index] = moved.unknown[index] ? Cell{'#', kText} : moved.cells[index];
            }
            break;
          }
          case 1: {
            int top = pick(1, 24), bottom = pick(top, 25);
            bool whole = pick(0, 3) != 0;
            int left = whole ? 1 : pick(1, 80), right = whole ? 80 : pick(left, 80);
            if (pick(0, 1)) video.ScrollUp(left, top, right, bottom, static_cast<std::uint8_t>(pick(0, 255)));
            else video.ScrollDown(left, top, right, bottom, static_cast<std::uint8_t>(pick(0, 255)));
            break;
          }
          default:
            Put(video, pick(1, 75), pick(1, 25), std::string(static_cast<std::size_t>(pick(1, 6)), static_cast<char>(pick(32, 255))),
                static_cast<std::uint8_t>(pick(0, 255)));
        }
      }
      if (pick(0, 30) == 0) shown.Forget();
      ModelSink sink(shown, video.Cells(), options);
      DiffFrames(shown, video.Cells(), video.Scrolls().Records(), options, 1, 1, CursorLook::kUnderline, sink);
      ASSERT_TRUE(shown.Matches(video.Cells()));
      video.ClearScrolls();
    }
  }
}

}  // namespace
}  // namespace pc
