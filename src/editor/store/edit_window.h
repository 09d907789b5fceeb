// One window onto a text. Windows form a circular list starting at
// firstWindow; records come from a fixed pool of three.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "editor/store/text_position.h"

namespace editor {

struct TextLine;

// The longest file name a window holds.
inline constexpr std::size_t kMaxFileName = 64;
inline constexpr const char* kNoName = "NONAME";

// How a text's file ends its lines: CR LF, as DOS does, or LF alone, for a
// file that holds LF but no CR LF (one written on a host that uses LF).
enum class LineEnd : std::uint8_t { kCrLf, kLf };

struct EditWindow {
  EditWindow* next = nullptr;  // circular list; a window alone points to itself
  EditWindow* prev = nullptr;
  std::int16_t topRow = 0;        // screen row of the status line
  std::int16_t bottomRow = 0;     // last screen row of the window
  std::int16_t firstTextRow = 0;  // always topRow + 1
  std::string fileName;           // up to 64 characters
  bool insertMode = true;
  bool autoIndent = true;
  bool modified = false;
  std::int16_t cursorRow = 1;     // 1 = firstTextRow
  Column cursorColumn = 1;        // may lie beyond the end of the line
  // Number of the cursor line; wide so that texts of millions of lines count
  // correctly (the status line shows it unsigned).
  std::int32_t cursorLineNumber = 1;
  TextLine* topLine = nullptr;
  TextLine* cursorLine = nullptr;  // topLine or at most (text rows - 1) after it
  std::int16_t textId = 0;
  Column firstShownColumn = 1;
  LineEnd lineEnd = LineEnd::kCrLf;  // of the text's file; kept by every window of the text
  // Of the text's file too, kept by every window of the text: the bytes
  // after its first Ctrl-Z (none when it had none), written back after the
  // Ctrl-Z when the text is saved; and whether it could be read but not
  // replaced, which shows on the status line.
  std::shared_ptr<const std::string> afterEnd;
  bool readOnly = false;

  // True from CreateWindow until the record goes back to the pool.
  bool inUse = false;

  // Number of text rows (the status row excluded).
  int TextRows() const { return bottomRow - topRow; }
};

}  // namespace editor
