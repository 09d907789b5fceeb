/*
 * Maps message numbers to fixed texts built into the program. MessageText searches the constant
 * table from the top, falls back to a default text for a number that has no entry, and returns a
 * new string with one blank added at the end. No state is kept between calls, so they may come in
 * any order.
 */
#include <string_view>

#include "editor/io/messages.h"

namespace editor {

namespace {

// The view points at a string literal, which lives as long as the program, so an entry owns
// nothing and the table needs no setup at run time.
struct MessageEntry {
  int number;
  std::string_view text;
};

// Error messages begin with two blanks, prompts and notices with one, the
// texts of I/O result codes with one.
constexpr MessageEntry kMessageTable[] = {
    {2, " File not found"},
    {3, " Path not found"},
    {5, " File access denied"},
    {21, "  Typeahead buffer overflow"},
    {22, "  Window size too small"},
    {26, "  No block is defined"},
    {28, "  Invalid marker number"},
    {29, "  Marker has not been set"},
    {30, "  Marker is not in a viewable window"},
    {34, "  Cannot read from a device"},
    {35, "  Insufficient memory"},
    {36, "  Invalid integer"},
    {37, "  Command aborted"},
    {38, "  Not found"},
    {41, "  Line too long"},
    {56, "  You only have one window open!"},
    {100, " Disk read error"},
    {101, " Disk write error"},
    {103, "  Unable to erase old .BAK file"},
    {104, "  Unable to create .BAK file"},
    {122, "  Invalid directory path"},
    {127, "  Cannot create another window now"},
    {128, "  DOS critical error - Device not ready"},
    {153, "  !Unexpected end of file"},
    {240, "  !Disk write error occurred"},
    {241, "  !File creation error or directory full"},
    {301, " New File"},
    {302, " Lines longer than 131 characters were split"},
    {305, " Press <Esc> to continue"},
    {306, " File modified.  Save it? (Y/N)"},
    {310, " Filename to Write to:"},
    {311, " Go to Column number:"},
    {312, " Go to Line number:"},
    {318, " Options [(B)ackwards (G)lobal (L)imit (U)ppercase (W)hole]:"},
    {319, " Overwrite file? (Y/N)"},
    {320, " Pathname of file:"},
    {321, " Read file:"},
    {323, " Search for:"},
    {325, " Reading"},
    {326, " Searching"},
    {327, " Working"},
    {329, " <Y/N/A/Q>:"},
    {337, " Options (UWBGLN):"},
    {338, " Replace with:"},
    {339, " Replace?"},
    {355, " Use arrows to resize the window, <Enter> to accept"},
    {386, " File Name to Write to:"},
    {390, " File changed on disk since it was read. Overwrite? (Y/N)"},
    {391, " Another BootFlip editor has this file open and modified"},
    // The setting that raises the editor's memory budget is named.
    {400, "  File too large - raise BOOTFLIP_EDITOR_MEMORY"},
    {401, "  The file's folder cannot be written"},
    {402, "  Disk full - the file is unchanged"},
    {403, " Read-only file: Ctrl-K N saves it under another name"},
    {404, " Not a text file: saving it will change it"},
    {405, " Unsaved work was rescued in"},
    {406, "  Disk full - file cut short, old text in its .BAK"},
};

}  // namespace

std::string MessageText(int number) {
  // Stays in place when the loop finds no match, so an unknown number still gives a text instead
  // of a failure.
  std::string_view text = kMessageFallback;
  for (const MessageEntry& entry : kMessageTable) {
    // The search compares each number in turn, so the table need not be sorted; if a number were
    // entered twice, the first entry would win.
    if (entry.number == number) {
      text = entry.text;
      break;
    }
  }
  std::string result(text);
  // Entries are stored without a closing blank because it is added here: 323 gives " Search for:
  // ", and whatever is appended next stands apart from the text.
  result += ' ';
  return result;
}

}  // namespace editor
