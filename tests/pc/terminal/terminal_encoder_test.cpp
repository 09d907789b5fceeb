// The bytes of a frame: run on a small ANSI terminal they show exactly the
// frame; cursor moves, colours, erasing and scrolling take the short forms;
// and the editor's everyday changes stay within their byte budgets.
#include "pc/terminal/terminal_encoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "editor_screen.h"
#include "pc/terminal/background_erase.h"
#include "presented_terminal.h"

namespace pc {
namespace {

TEST(TerminalEncoderTest, TheEditorsEverydayChangesStayWithinTheirBudgets) {
  PresentedTerminal terminal;
  Video video = EditorScreen();
  terminal.Show(video);
  ASSERT_EQ(terminal.Mismatch(video), "");

  // A character typed at the start of a line in insert mode: the row's
  // text moves right, the status line's column changes.
  Put(video, 1, 3, "XDEVICE=DRIVER1001");
  Put(video, 33, 2, "2", kStatus);
  video.SetCursor(2, 3);
  std::string typed = terminal.Show(video);
  EXPECT_EQ(terminal.Mismatch(video), "");
  EXPECT_LE(typed.size(), 25u) << testing::PrintToString(typed);

  // Down on a row above the bottom: the cursor and the line number.
  video.SetCursor(1, 4);
  Put(video, 23, 2, "2", kStatus);
  std::string down = terminal.Show(video);
  EXPECT_EQ(terminal.Mismatch(video), "");
  EXPECT_LE(down.size(), 25u) << testing::PrintToString(down);

  // Down on the bottom row: the text rows scroll, one line comes in (the
  // first time, the scroll region is set too).
  video.SetCursor(1, 25);
  terminal.Show(video);
  for (int n = 24; n < 30; ++n) {
    video.ScrollUp(1, 3, 80, 25, kText);
    Put(video, 1, 25, "DEVICE=DRIVER" + std::to_string(1000 + n));
    Put(video, 23, 2, std::to_string(n), kStatus);
    std::string scrolled = terminal.Show(video);
    EXPECT_EQ(terminal.Mismatch(video), "") << "line " << n;
    EXPECT_LE(scrolled.size(), n == 24 ? 55u : 40u) << "line " << n << ": " << testing::PrintToString(scrolled);
  }

  // After 500 Downs sent at once, the final screen: shown whole, within about a screenful.
  Video after = video;
  for (int i = 0; i < 470; ++i) after.ScrollUp(1, 3, 80, 25, kText);
  after.Cells() = EditorScreen(501).Cells();
  after.SetCursor(1, 25);
  std::string burst = terminal.Show(after);
  EXPECT_EQ(terminal.Mismatch(after), "");
  EXPECT_LE(burst.size(), 2500u);
}

// Down on the bottom row, ten times, over lines of a start-up file: the
// bytes of the frames on a terminal of these traits, checked to show every frame.
std::size_t ScrollingDownCosts(const TerminalTraits& traits) {
  const char* const lines[] = {"DEVICE=C:\\DOS\\HIMEM.SYS", "FILES=40", "BUFFERS=20,0",
                               "DOS=HIGH,UMB", "SHELL=C:\\COMMAND.COM C:\\ /E:512 /P", "LASTDRIVE=Z",
                               "REM the network's drivers"};
  auto line = [&lines](int n) { return std::string(lines[n % 7]); };
  PresentedTerminal terminal(traits);
  Video video = EditorScreen();
  for (int row = 3; row <= 25; ++row) Put(video, 1, row, line(row) + std::string(80 - line(row).size(), ' '));
  video.SetCursor(1, 25);
  terminal.Show(video);
  std::size_t bytes = 0;
  for (int n = 26; n < 36; ++n) {
    video.ScrollUp(1, 3, 80, 25, kText);
    Put(video, 1, 25, line(n));
    Put(video, 23, 2, std::to_string(n), kStatus);
    bytes += terminal.Show(video).size();
    EXPECT_EQ(terminal.Mismatch(video), "") << "line " << n;
  }
  return bytes;
}

TEST(TerminalEncoderTest, ScrollingCostsWhatTheTerminalsEraseAllows) {
  TerminalTraits tmux256;  // TERM=tmux-256color
  tmux256.backgroundErase = ErasesWithBackground({.term = "tmux-256color"});
  TerminalTraits tmuxScreen;  // a tmux pane with TERM=screen: eight colours, no bce flag
  tmuxScreen.depth = ColourDepth::kEight;
  tmuxScreen.backgroundErase = ErasesWithBackground({.term = "screen", .tmux = "/tmp/tmux-1000/default,4242,0"});
  TerminalTraits gnuScreen = tmuxScreen;  // GNU screen without defbce
  gnuScreen.backgroundErase = ErasesWithBackground({.term = "screen", .screenSession = "4242.pts-1.host"});
  TerminalTraits repeating = gnuScreen;  // no colour erase, but REP
  repeating.repeatsCharacter = true;

  const std::size_t tmux = ScrollingDownCosts(tmux256);
  EXPECT_EQ(ScrollingDownCosts(tmuxScreen), tmux);
  // Without colour erase every scrolled-in row's blanks are written; REP
  // writes them in a few bytes.
  const std::size_t written = ScrollingDownCosts(gnuScreen), repeated = ScrollingDownCosts(repeating);
  EXPECT_GE(written, tmux + 10 * 40);
  EXPECT_LE(repeated, tmux + 10 * 7);
}

// The window scrolled one column to the left (the cursor went past column
// 80): every text row loses its first cell, a delete and a line feed each.
TEST(TerminalEncoderTest, TextScrolledAColumnCostsADeleteAndALineFeedARow) {
  for (bool newlineAddsReturn : {false, true}) {
    SCOPED_TRACE(newlineAddsReturn ? "line feeds add a return" : "line feeds only");
    TerminalTraits traits;
    traits.newlineAddsReturn = newlineAddsReturn;
    PresentedTerminal terminal(traits);
    Video video = EditorScreen();
    for (int row = 3; row <= 25; ++row)
      Put(video, 1, row, "DEVICEHIGH=C:\\DOS\\DRIVER" + std::to_string(row) + ".SYS /X:" + std::string(40, 'q'));
    video.SetCursor(1, 3);
    terminal.Show(video);
    for (int row = 3; row <= 25; ++row) {
      std::string rest;
      for (int c = 2; c <= 80; ++c) rest += static_cast<char>(video.At(c, row).character);
      Put(video, 1, row, rest + " ");
    }
    const std::string bytes = terminal.Show(video);
    EXPECT_EQ(terminal.Mismatch(video), "");
    EXPECT_LE(bytes.size(), 23u * 4 + 8) << testing::PrintToString(bytes);
  }
}

TEST(TerminalEncoderTest, ShortFormsOfMovesColoursAndScrolls) {
  struct Case {
    const char* what;
    void (*change)(Video&);
    std::string bytes;
  };
  const Case cases[] = {
      {"the cursor one to the left", [](Video& v) { v.SetCursor(9, 5); }, "\b"},
      {"to the start of the row", [](Video& v) { v.SetCursor(1, 5); }, "\r"},
      {"to the start of the next row", [](Video& v) { v.SetCursor(1, 6); }, "\r\n"},
      {"a row's first cell deleted, then down from its start", [](Video& v) {
         Put(v, 1, 5, "ine 5 of the text, long ");
         v.SetCursor(1, 6);
       }, "\r\x1b[P\n"},
      {"up a row", [](Video& v) { v.SetCursor(10, 4); }, "\x1b" "M"},
      {"up two rows", [](Video& v) { v.SetCursor(10, 3); }, "\x1b[2A"},
      {"right", [](Video& v) { v.SetCursor(15, 5); }, "\x1b[5C"},
      {"far right", [](Video& v) { v.SetCursor(75, 5); }, "\x1b[75G"},
      {"far away", [](Video& v) { v.SetCursor(40, 20); }, "\x1b[20;40H"},
      {"to row 1", [](Video& v) { v.SetCursor(7, 1); }, "\x1b[;7H"},
      {"a cell in another colour, back in place", [](Video& v) {
         Put(v, 10, 5, "x", kStatus);
       }, "\x1b[90;46mx\b"},
      {"a row cut short: the rest erased", [](Video& v) {
         Put(v, 10, 5, std::string(20, ' '));
       }, "\x1b[K"},
      {"a detour and back by restoring the cursor", [](Video& v) {
         Put(v, 10, 5, "ab");
         Put(v, 50, 20, "c", kStatus);
         v.SetCursor(12, 5);
       }, "ab\x1b" "7\x1b[20;50H\x1b[90;46mc\x1b" "8"},
      {"rows scrolled up at the bottom margin", [](Video& v) {
         v.ScrollUp(1, 3, 80, 25, kText);
         v.SetCursor(10, 25);
       }, "\x1b[3;25r\x1b[25;10H\x1b" "D"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PresentedTerminal terminal;
    Video video;
    for (Cell& cell : video.Cells()) cell = Cell{' ', kText};
    for (int row = 3; row <= kScreenRows; ++row) Put(video, 1, row, "line " + std::to_string(row) + " of the text, long");
    video.SetCursor(10, 5);
    terminal.Show(video);
    c.change(video);
    EXPECT_EQ(terminal.Show(video), c.bytes);
    EXPECT_EQ(terminal.Mismatch(video), "");
  }
}

// Frames of random writes, shifts and scrolls, each shown on a terminal of
// every kind: it always shows exactly the frame.
TEST(TerminalEncoderTest, RandomFramesShowExactlyOnEveryKindOfTerminal) {
  struct Kind {
    const char* what;
    TerminalTraits traits;
    int columns, rows;
  };
  TerminalTraits wide;
  wide.exactWidth = false;
  TerminalTraits plain;
  plain.backgroundErase = false;
  plain.scrollByCount = false;
  plain.newlineAddsReturn = true;
  TerminalTraits repeating = plain;
  repeating.repeatsCharacter = true;
  TerminalTraits eight;
  eight.depth = ColourDepth::kEight;
  TerminalTraits mono;
  mono.depth = ColourDepth::kNone;
  const Kind kinds[] = {{"80 x 25", TerminalTraits{}, 80, 25},
                        {"wider and taller", wide, 100, 30},
                        {"no colour erase, no counted scrolls", plain, 80, 25},
                        {"no colour erase, repeats", repeating, 80, 25},
                        {"eight colours", eight, 80, 25},
                        {"no colours", mono, 80, 25}};
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.what);
    std::mt19937 random(7);
    auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    PresentedTerminal terminal(kind.traits, kind.columns, kind.rows);
    Video video = EditorScreen();
    for (int frame = 0; frame < 300; ++frame) {
      SCOPED_TRACE("frame " + std::to_string(frame));
      for (int i = pick(0, 5); i > 0; --i) {
        int row = pick(1, 25);
        switch (pick(0, 5)) {
          case 0: {  // a character typed into a row or deleted from it
            int column = pick(1, 60);
            std::string rest;
            for (int c = column; c <= 80; ++c) rest += static_cast<char>(video.At(c, row).character);
            if (pick(0, 1)) Put(video, column, row, "#" + rest.substr(0, rest.size() - 1));
            else Put(video, column, row, rest.substr(1) + " ");
            break;
          }
          case 1: {
            int top = pick(1, 24), bottom = pick(top, 25);
            if (pick(0, 1)) video.ScrollUp(1, top, 80, bottom, static_cast<std::uint8_t>(pick(0, 127)));
            else video.ScrollDown(1, top, 80, bottom, static_cast<std::uint8_t>(pick(0, 127)));
            break;
          }
          case 2: Put(video, pick(1, 80), row, std::string(1, ' '), static_cast<std::uint8_t>(pick(0, 127))); break;
          default: {
            int column = pick(1, 75);
            Put(video, column, row, std::string(static_cast<std::size_t>(pick(1, 6)), static_cast<char>(pick(1, 255))),
                static_cast<std::uint8_t>(pick(0, 255)));
          }
        }
      }
      video.SetCursor(pick(1, 80), pick(1, 25));
      video.SetCursorShape(pick(0, 4) == 0 ? kCursorHidden : kCursorUnderlineColour);
      terminal.Show(video);
      ASSERT_EQ(terminal.Mismatch(video), "");
    }
  }
}

}  // namespace
}  // namespace pc
