/*
 * Paints a fixed test page into video memory, then logs keys until the user leaves.
 * RunTerminalCheck blanks the screen, lets the Draw functions fill their own areas through Put and
 * PutByte, and then loops, handing each key it reads to a KeyLog. Columns and rows count from 1.
 * Nothing here writes to the terminal: the code changes cells only, and the host keyboard presents
 * them when it waits for input.
 */
#include "pc/host/terminal_check.h"

#include <string>
#include <string_view>
#include <vector>

#include "pc/key_codes.h"
#include "pc/key_value.h"
#include "pc/names/key_names.h"

namespace pc {

namespace {

// Attributes hold the foreground in the low four bits and the background above them, as
// DrawColourTable builds them; these three have background 0.
constexpr std::uint8_t kPlain = 0x07;
constexpr std::uint8_t kBright = 0x0F;
constexpr std::uint8_t kFrame = 0x0B;

// Where things stand on the screen.
constexpr int kTableLeft = 1;     // the character table's frame, columns 1-38
constexpr int kTableTop = 2;      // rows 2-20
constexpr int kColoursLeft = 40;  // the colour table's frame, columns 40-77
constexpr int kColoursTop = 2;    // rows 2-12
constexpr int kLastKeyRow = 21;
constexpr int kKeysTop = 22;  // rows 22-25: the bytes of the keys pressed
constexpr int kKeysBottom = 25;

// Text that reaches the right edge is cut, not wrapped. The row is not checked, so the caller must
// pass one that is on the screen.
void Put(Video& video, int column, int row, std::uint8_t attribute, std::string_view text) {
  for (char c : text) {
    if (column > kScreenColumns) return;
    video.At(column++, row) = Cell{static_cast<std::uint8_t>(c), attribute};
  }
}

void PutByte(Video& video, int column, int row, std::uint8_t attribute, std::uint8_t character) {
  video.At(column, row) = Cell{character, attribute};
}

// A frame of box-drawing characters: double when asked, single otherwise.
void Frame(Video& video, int left, int top, int right, int bottom, bool isDouble) {
  const std::uint8_t h = isDouble ? 0xCD : 0xC4, v = isDouble ? 0xBA : 0xB3;
  const std::uint8_t tl = isDouble ? 0xC9 : 0xDA, tr = isDouble ? 0xBB : 0xBF;
  const std::uint8_t bl = isDouble ? 0xC8 : 0xC0, br = isDouble ? 0xBC : 0xD9;
  for (int column = left + 1; column < right; ++column) {
    PutByte(video, column, top, kFrame, h);
    PutByte(video, column, bottom, kFrame, h);
  }
  for (int row = top + 1; row < bottom; ++row) {
    PutByte(video, left, row, kFrame, v);
    PutByte(video, right, row, kFrame, v);
  }
  PutByte(video, left, top, kFrame, tl);
  PutByte(video, right, top, kFrame, tr);
  PutByte(video, left, bottom, kFrame, bl);
  PutByte(video, right, bottom, kFrame, br);
}

char HexDigit(int value) { return "0123456789ABCDEF"[value & 0x0F]; }

// HexDigit masks its argument to four bits, so the whole byte can be passed for the second digit:
// 4Bh gives 4 from the shift, then B.
std::string Hex(std::uint8_t byte) { return {HexDigit(byte >> 4), HexDigit(byte)}; }

// The 256 characters, 16 to a row, with the hex digits of their codes.
void DrawCharacterTable(Video& video) {
  Frame(video, kTableLeft, kTableTop, kTableLeft + 37, kTableTop + 18, true);
  Put(video, kTableLeft + 2, kTableTop, kBright, " Characters ");
  for (int low = 0; low < 16; ++low)
    PutByte(video, kTableLeft + 5 + 2 * low, kTableTop + 1, kFrame, HexDigit(low));
  // The code's high digit picks the row and the low digit the column, with a blank between
  // neighbours: B3h (high 11, low 3) lands on row 15, column 12.
  for (int high = 0; high < 16; ++high) {
    int row = kTableTop + 2 + high;
    Put(video, kTableLeft + 2, row, kFrame, std::string{HexDigit(high), '_'});
    for (int low = 0; low < 16; ++low)
      PutByte(video, kTableLeft + 5 + 2 * low, row, kPlain, static_cast<std::uint8_t>(high * 16 + low));
  }
}

// Every foreground on every background, each cell showing its attribute.
void DrawColourTable(Video& video) {
  Frame(video, kColoursLeft, kColoursTop, kColoursLeft + 37, kColoursTop + 10, false);
  Put(video, kColoursLeft + 2, kColoursTop, kBright, " Colours ");
  // Eight backgrounds keep bit 7 of the attribute clear. 1Eh (background 1, foreground 14) appears
  // in its own colours on row 4, column 71; its two digits fill the step of two, so neighbouring
  // cells touch.
  for (int background = 0; background < 8; ++background) {
    int row = kColoursTop + 1 + background;
    for (int foreground = 0; foreground < 16; ++foreground) {
      auto attribute = static_cast<std::uint8_t>(background * 16 + foreground);
      Put(video, kColoursLeft + 3 + 2 * foreground, row, attribute, Hex(attribute));
    }
  }
  Put(video, kColoursLeft + 3, kColoursTop + 9, kFrame, "each cell: its attribute in hex");
}

void DrawHelp(Video& video) {
  Put(video, 1, 1, kBright, "BootFlip terminal check");
  Put(video, kColoursLeft, 14, kPlain, "Every cell of the table on the left");
  Put(video, kColoursLeft, 15, kPlain, "should show one character, the frames");
  Put(video, kColoursLeft, 16, kPlain, "unbroken lines.");
  Put(video, kColoursLeft, 18, kPlain, "Press keys: the bytes BootFlip gets");
  Put(video, kColoursLeft, 19, kPlain, "for each show below.");
  Put(video, kColoursLeft, 20, kBright, "Esc twice ends the check.");
}

// A short name of the key, for the user's eye: a printed character in quotes.
std::string ShownKeyName(Key key) {
  // Blank, the control codes, 127 and extended keys go without quotes; codes from 128 up get them.
  if (!key.extended && key.code > ' ' && key.code != 127) return "'" + KeyName(key) + "'";
  return KeyName(key);
}

// The key bytes so far, keys two blanks apart, on rows 22-25; the oldest
// row scrolls away when they are full.
class KeyLog {
 public:
  explicit KeyLog(Video& video) : video_(video) {}

  void Add(Key key) {
    std::string text;
    for (std::uint8_t b : KeyBytesOf(key)) text += (text.empty() ? "" : " ") + Hex(b);
    // The row is blanked first, since a shorter text would leave the tail of the previous one
    // behind.
    for (int column = 1; column <= kScreenColumns; ++column)
      PutByte(video_, column, kLastKeyRow, kPlain, ' ');
    Put(video_, 1, kLastKeyRow, kBright, "Last key: " + text + "  " + ShownKeyName(key));

    if (column_ > 1) text = "  " + text;
    // The last column the text would take decides. Plain keys take 2 columns, then 4 each with
    // their blanks, so the 20th ends at column 78 and the 21st, which would end at 82, starts a
    // new row.
    if (column_ + static_cast<int>(text.size()) - 1 > kScreenColumns) {
      // On the bottom row the log scrolls and row_ stays where it is; before that it just moves
      // down.
      if (row_ == kKeysBottom)
        video_.ScrollUp(1, kKeysTop, kScreenColumns, kKeysBottom, kPlain);
      else
        ++row_;
      column_ = 1;
      // The separating blanks are dropped, so that the first key of a row starts at column 1.
      text = text.substr(text.find_first_not_of(' '));
    }
    Put(video_, column_, row_, kPlain, text);
    column_ += static_cast<int>(text.size());
  }

 private:
  Video& video_;
  // Where the next key goes; column_ can stand at 81 after a full row, and the next Add then
  // wraps.
  int row_ = kKeysTop;
  int column_ = 1;
};

}  // namespace

void RunTerminalCheck(Pc& pc) {
  Video& video = pc.video;
  // The drawing functions touch only their own cells, so whatever the screen held before must go
  // first.
  for (Cell& cell : video.Cells()) cell = Cell{' ', kPlain};
  video.SetCursorShape(kCursorHidden);
  video.SetCursor(1, kScreenRows);
  DrawHelp(video);
  DrawCharacterTable(video);
  DrawColourTable(video);
  Put(video, 1, kLastKeyRow, kBright, "Last key: (none yet)");

  KeyLog log(video);
  bool lastWasEsc = false;
  while (true) {
    const Key pressed = ReadKeyValue(pc.keyboard);
    // The comparison covers the extended flag too, so an extended key with scan code 27 would not
    // count as Esc.
    const bool isEsc = pressed == PlainKey(key::kEsc);
    // Logged before the test for the end, so the second Esc is recorded as well. Any other key
    // between two Escs starts the count again.
    log.Add(pressed);
    if (isEsc && lastWasEsc) return;
    lastWasEsc = isEsc;
  }
}

}  // namespace pc
