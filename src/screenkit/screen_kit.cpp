// Direct writes, fills, paints and frames, cursor shapes and the adapter.
#include "screenkit/screen_kit.h"

#include <algorithm>

#include "screenkit/colours.h"
#include "screenkit/frame_styles.h"
#include "screenkit/kit_state.h"
#include "screenkit/saved_area.h"

namespace screenkit {

namespace {

constexpr std::uint8_t kMonochromeMode = 7;

}  // namespace

// The kit owns its state through a plain pointer, freed in the destructor; copying is deleted, so
// it is freed once.
ScreenKit::ScreenKit(pc::Pc& pc) : pc_(pc), state_(new State) {}

ScreenKit::~ScreenKit() { delete state_; }

void ScreenKit::Put_Text(int column, int row, int fg, int bg, std::string_view text) {
  // Set before the row test, so even a call that draws nothing ends the as-found condition that
  // Save_Screen records.
  state_->nothingDrawn = false;
  if (row < 1 || row > pc::kScreenRows) return;
  std::uint8_t attribute = Attribute(fg, bg);
  for (std::size_t i = 0; i < text.size(); ++i) {
    int at = column + static_cast<int>(i);
    if (at > pc::kScreenColumns) break;
    // Characters left of the screen are skipped, not shifted: "ABCD" at column -1 loses A and B
    // and shows C in column 1.
    if (at < 1) continue;
    pc_.video.At(at, row) = pc::Cell{static_cast<std::uint8_t>(text[i]), attribute};
  }
}

// Ten characters start at 40 - 5 = 35 and fill columns 35-44. A text longer than the row starts at
// column 1 and Put_Text cuts its end.
void ScreenKit::Put_Centred(int row, int fg, int bg, std::string_view text) {
  // A text of the full row width would start at column 0: keep it on screen.
  int column = std::max(40 - static_cast<int>(text.size()) / 2, 1);
  Put_Text(column, row, fg, bg, text);
}

void ScreenKit::Fill_Area(int x1, int y1, int x2, int y2, int fg, int bg) {
  state_->nothingDrawn = false;
  ScreenRect rect = ClipRect(x1, y1, x2, y2);
  if (rect.Empty()) return;
  pc::Cell blank{' ', Attribute(fg, bg)};
  for (int row = rect.y1; row <= rect.y2; ++row)
    for (int column = rect.x1; column <= rect.x2; ++column) pc_.video.At(column, row) = blank;
}

// Changes only the attribute of each cell, so the characters on screen stay readable in the new
// colours; Fill_Area replaces both.
void ScreenKit::Paint_Area(int x1, int y1, int x2, int y2, int fg, int bg) {
  state_->nothingDrawn = false;
  ScreenRect rect = ClipRect(x1, y1, x2, y2);
  if (rect.Empty()) return;
  std::uint8_t attribute = Attribute(fg, bg);
  for (int row = rect.y1; row <= rect.y2; ++row)
    for (int column = rect.x1; column <= rect.x2; ++column) pc_.video.At(column, row).attribute = attribute;
}

void ScreenKit::Frame_Area(int x1, int y1, int x2, int y2, int fg, int bg, int style) {
  state_->nothingDrawn = false;
  // The border follows the clipped rectangle, so a box reaching to column 90 still gets its right
  // side, at column 80.
  ScreenRect rect = ClipRect(x1, y1, x2, y2);
  if (rect.Empty()) return;
  // Blanks the inside as well as the edges, so whatever the box covers is lost unless it was saved
  // before.
  Fill_Area(rect.x1, rect.y1, rect.x2, rect.y2, fg, bg);
  FrameChars f = FrameCharsOf(style);
  std::uint8_t attribute = Attribute(fg, bg);
  auto put = [&](int column, int row, std::uint8_t ch) { pc_.video.At(column, row) = pc::Cell{ch, attribute}; };
  for (int column = rect.x1; column <= rect.x2; ++column) {
    put(column, rect.y1, f.horizontal);
    put(column, rect.y2, f.horizontal);
  }
  for (int row = rect.y1; row <= rect.y2; ++row) {
    put(rect.x1, row, f.vertical);
    put(rect.x2, row, f.vertical);
  }
  // Corners go last because both edge loops have written to these cells. In a box one column wide
  // the right-hand corners overwrite the left-hand ones.
  put(rect.x1, rect.y1, f.topLeft);
  put(rect.x2, rect.y1, f.topRight);
  put(rect.x1, rect.y2, f.bottomLeft);
  put(rect.x2, rect.y2, f.bottomRight);
}

// The mode is read at each call, so the shape suits the display mode in force at that moment.
void ScreenKit::Cursor_Block() {
  bool mono = pc_.video.VideoMode() == kMonochromeMode;
  pc_.video.SetCursorShape(mono ? pc::kCursorBlockMono : pc::kCursorBlockColour);
}

void ScreenKit::Cursor_Line() {
  bool mono = pc_.video.VideoMode() == kMonochromeMode;
  pc_.video.SetCursorShape(mono ? pc::kCursorUnderlineMono : pc::kCursorUnderlineColour);
}

void ScreenKit::Cursor_Hide() { pc_.video.SetCursorShape(pc::kCursorHidden); }

bool ScreenKit::Has_EGA_VGA() const { return pc_.video.HasEgaVga(); }

}  // namespace screenkit
