#include "pc/host/terminal_check.h"

#include <gtest/gtest.h>

#include <string>

#include "pc/virtual/virtual_pc.h"

namespace pc {
namespace {

// Runs the check to its end; fails when it outlives the key script.
void RunToEnd(VirtualPc& machine) {
  try {
    RunTerminalCheck(machine.pc());
  } catch (const KeyScriptExhausted&) {
    FAIL() << "the check did not end on Esc Esc\n" << machine.ScreenDump();
  }
}

// The screen row whose text holds needle, or 0.
int RowHolding(const VirtualPc& machine, const std::string& utf8Needle) {
  for (int row = 1; row <= kScreenRows; ++row)
    if (machine.RowUtf8(row).find(utf8Needle) != std::string::npos) return row;
  return 0;
}

TEST(TerminalCheck, DrawsEveryCharacterOnceInItsTable) {
  VirtualPc machine;
  machine.keyboard.Press("Esc Esc");
  RunToEnd(machine);

  // Find the row of 0x41-0x4F ("4_ @ A B ...") and from it the table's place.
  int row4 = RowHolding(machine, "@ A B C D E F G H I J K L M N O");
  ASSERT_NE(row4, 0) << machine.ScreenDump();
  int firstColumn = static_cast<int>(machine.RowText(row4).find('@')) + 1;
  for (int code = 0; code < 256; ++code) {
    int row = row4 - 4 + code / 16;
    int column = firstColumn + 2 * (code % 16);
    EXPECT_EQ(machine.video.At(column, row).character, code)
        << "code " << code << " at column " << column << ", row " << row;
  }
  // Double frame around it.
  EXPECT_EQ(machine.video.At(firstColumn - 5, row4 - 6).character, 0xC9);
}

TEST(TerminalCheck, ShowsEveryColourPair) {
  VirtualPc machine;
  machine.keyboard.Press("Esc Esc");
  RunToEnd(machine);
  for (int background = 0; background < 8; ++background) {
    for (int foreground = 0; foreground < 16; ++foreground) {
      int attribute = background * 16 + foreground;
      char hex[3];
      std::snprintf(hex, sizeof hex, "%02X", attribute);
      bool found = false;
      for (int row = 1; row <= kScreenRows && !found; ++row)
        for (int column = 1; column < kScreenColumns && !found; ++column)
          found = machine.video.At(column, row).character == hex[0] &&
                  machine.video.At(column + 1, row).character == hex[1] &&
                  machine.video.At(column, row).attribute == attribute &&
                  machine.video.At(column + 1, row).attribute == attribute;
      EXPECT_TRUE(found) << "attribute " << hex;
    }
  }
}

TEST(TerminalCheck, ShowsTheBytesOfEachKey) {
  VirtualPc machine;
  machine.keyboard.Press("F1 Shift-F3 Ctrl-Left Alt-Q Ctrl-PgUp Del Ctrl-K a Esc Esc");
  RunToEnd(machine);
  EXPECT_NE(RowHolding(machine, "00 3B  00 56  00 73  00 10  00 84  00 53  0B  61  1B  1B"), 0)
      << machine.ScreenDump();
  EXPECT_EQ(machine.keyboard.BytesLeft(), 0u);
}

TEST(TerminalCheck, LastKeyIsNamed) {
  struct Case {
    const char* keys;
    const char* shown;
  };
  const Case cases[] = {
      {"Shift-F3", "Last key: 00 56  Shift-F3"},
      {"Alt-Q", "Last key: 00 10  Alt-Q"},
      {"Ctrl-K", "Last key: 0B  Ctrl-K"},
      {"Ctrl-PgUp", "Last key: 00 84  Ctrl-PgUp"},
      {"Enter", "Last key: 0D  Enter"},
  };
  for (const Case& c : cases) {
    VirtualPc machine;
    machine.keyboard.Press(c.keys);
    try {
      RunTerminalCheck(machine.pc());
      FAIL() << "ended without Esc Esc";
    } catch (const KeyScriptExhausted&) {
      // waiting for the next key, with the last one shown
    }
    EXPECT_NE(RowHolding(machine, c.shown), 0) << c.keys << "\n" << machine.ScreenDump();
  }
}

TEST(TerminalCheck, EndsOnlyOnTwoEscsInARow) {
  VirtualPc machine;
  // An Esc, a key, an Esc: not yet. An extended key whose scan code is 1Bh
  // is not an Esc either.
  machine.keyboard.Press("Esc x Esc");
  machine.keyboard.PushBytes(0, {0, 0x1B});
  machine.keyboard.Press("Esc");
  EXPECT_THROW(RunTerminalCheck(machine.pc()), KeyScriptExhausted);

  VirtualPc ending;
  ending.keyboard.Press("Esc x Esc Esc y");
  RunToEnd(ending);
  EXPECT_EQ(ending.keyboard.BytesLeft(), 1u);  // the y after the second Esc is never read
}

TEST(TerminalCheck, KeyLogScrollsWhenFull) {
  VirtualPc machine;
  // Eleven keys of "00 3B", two blanks apart, fill a row of 80 columns;
  // 63 keys need more than the four rows of the log.
  std::string keys;
  for (int i = 0; i < 60; ++i) keys += "F1 ";
  machine.keyboard.Press(keys + "F2 Esc Esc");
  RunToEnd(machine);
  EXPECT_NE(RowHolding(machine, "00 3C  1B  1B"), 0) << machine.ScreenDump();
  EXPECT_EQ(machine.RowText(kScreenRows).substr(0, 48),
            "00 3B  00 3B  00 3B  00 3B  00 3B  00 3C  1B  1B")
      << machine.ScreenDump();
  // The table above the log is untouched by the scrolling.
  EXPECT_NE(RowHolding(machine, "Last key: 1B  Esc"), 0);
  EXPECT_NE(RowHolding(machine, "@ A B C D E F G H I J K L M N O"), 0);
}

}  // namespace
}  // namespace pc
