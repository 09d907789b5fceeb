// The undo history of each text, shared by the windows that show it. A step
// is a list of hunks, runs of whole lines given by line number; applying a
// step puts the hunks' saved lines in place of the lines they cover now and
// keeps the lines it took out, so the same step applied again goes the other
// way. Line numbers, never line addresses, survive from one step to the
// next, since undoing makes new lines.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "editor/store/text_position.h"

namespace editor {

struct EditorState;
struct EditWindow;

// A place in a text by line number (0: not set) and column.
struct UndoPlace {
  std::int32_t line = 0;
  Column column = 0;
  bool IsSet() const { return line > 0; }
  friend bool operator==(const UndoPlace&, const UndoPlace&) = default;
};

// What a step does to the block or a marker: leave it, or put it at a place
// (an unset place clears it).
struct UndoMark {
  bool recorded = false;
  UndoPlace place;
};

struct UndoMarks {
  UndoMark blockBegin, blockEnd;  // recorded together
  bool blockHidden = true;
  std::array<UndoMark, 5> markers;
};

struct UndoHunk {
  std::int32_t first = 0;  // number of the hunk's first line where it applies next
  std::int32_t count = 0;  // lines it covers there
  std::uint32_t savedFirst = 0;  // its saved lines in the step's lines
  std::uint32_t savedCount = 0;
};

struct UndoStep {
  std::vector<UndoHunk> hunks;  // ascending, apart
  std::vector<std::uint32_t> lineEnds;  // end of each saved line in bytes
  std::string bytes;
  // Where the cursor and the marks go when the step is applied next, and
  // where they go the time after.
  UndoPlace cursor, otherCursor;
  UndoMarks marks, otherMarks;
  std::uint64_t serial = 0;

  std::string_view SavedLine(std::uint32_t i) const {
    const std::uint32_t begin = i == 0 ? 0 : lineEnds[i - 1];
    return std::string_view(bytes).substr(begin, lineEnds[i] - begin);
  }
  void AddSavedLine(std::string_view characters) {
    bytes.append(characters);
    lineEnds.push_back(static_cast<std::uint32_t>(bytes.size()));
  }
  std::size_t Bytes() const {
    return sizeof(UndoStep) + bytes.capacity() + lineEnds.capacity() * sizeof(std::uint32_t) +
           hunks.capacity() * sizeof(UndoHunk);
  }
};

// A line of the text whose number is known: where walks to other lines
// start. Valid while the line list has not changed since (the generation
// matches) and the line was not freed (the store clears it then).
struct UndoAnchor {
  TextPosition position;  // its column unused
  std::int32_t number = 0;
  std::uint32_t generation = 0;
};

struct TextHistory {
  std::deque<UndoStep> undo;  // oldest first
  std::vector<UndoStep> redo;  // next to redo last
  // The state the text is in: the serial of the last step applied, or the
  // base (the state before the oldest step kept). saved: the state last
  // saved to its file.
  std::uint64_t base = 0;
  std::uint64_t saved = 0;
  std::size_t bytes = 0;
  UndoAnchor anchor;

  std::uint64_t State() const { return undo.empty() ? base : undo.back().serial; }
};

// The open run of typed characters, which later typed characters join.
struct TypingRun {
  bool open = false;
  std::int16_t textId = 0;
  TextPosition at;  // where the last typed character left the cursor
  std::int64_t lastKeyMs = 0;
};

// The lines a replace changes, noted one by one before each changes.
struct NotedLines {
  bool active = false;
  std::int16_t textId = 0;
  UndoStep step;  // a hunk of one line each, in the order noted
};

struct UndoState {
  std::map<std::int16_t, TextHistory> texts;
  NotedLines noted;
  std::uint64_t nextSerial = 1;
  std::uint64_t typingSerial = 0;  // the step the typing run adds to
  std::size_t bytes = 0;  // of every text's steps
  TypingRun typing;
};

// The history of the text of the window, made when first asked for (with
// an unknown saved state if the text is modified by then).
TextHistory& HistoryOf(EditorState& ed, const EditWindow& window);
// Forgets a text's history (its text was freed) or every history of the
// editor (a step could not be recorded soundly).
void DropHistory(EditorState& ed, std::int16_t textId);

// The cap of all histories together in bytes: a quarter of the editor's
// memory.
std::size_t UndoCap(const EditorState& ed);
// A saved state no step leads to: the text was modified when its history
// began.
inline constexpr std::uint64_t kUnknownSavedState = ~std::uint64_t{0};

// Adds the step as the newest of the text with a new serial, dropping the
// text's redo steps; then trims the histories to their cap.
void PushStep(EditorState& ed, TextHistory& history, UndoStep step);
// Takes the step to undo next (redo false) or to redo next out of the
// history; the history must have one.
UndoStep TakeStep(EditorState& ed, TextHistory& history, bool redo);
// Keeps an applied step as the next to redo (undone true) or to undo.
void KeepStep(EditorState& ed, TextHistory& history, UndoStep step, bool undone);
// Drops the oldest steps (of this text first) until the histories fit their
// cap, the newest too if it alone is larger.
void TrimToCap(EditorState& ed, TextHistory& history);

// Notes the line of the window's text before a replace changes it, while a
// replace is recorded; the marks on it are kept with it.
void NoteLineChange(EditorState& ed, const EditWindow& window, TextLine& line);

// The line of the number in the window's text (the last line for a number
// past the end), walking from the history's anchor or the text's start.
TextLine* LineByNumber(EditorState& ed, TextHistory& history, const EditWindow& window, std::int32_t number);
// The number of a line of the window's text, the same way.
std::int32_t NumberOfLine(EditorState& ed, TextHistory& history, const EditWindow& window, const TextLine& line);
// The line becomes the history's anchor.
void SetAnchor(EditorState& ed, TextHistory& history, TextLine& line, std::int32_t number);

enum class Applied : std::uint8_t {
  kDone,
  kRefused,  // message 35: the lines it puts back do not fit; nothing changed
  kFailed,   // the text did not hold what the step expects
};

// Applies the step to the text of the current window. Afterwards (when
// done) the step holds what it took out, ready to go the other way.
Applied ApplyStep(EditorState& ed, TextHistory& history, UndoStep& step);

// Records the places of the markers on the lines (consecutive lines of the
// window's text, the first of number firstNumber), and of both block ends
// when either lies on them or block is true. Marks recorded before stay.
void RecordMarks(EditorState& ed, TextHistory& history, const EditWindow& window, std::span<TextLine* const> lines,
                 std::int32_t firstNumber, bool block, UndoMarks& marks);
// The places now of the marks recorded in before, looked up first on the
// lines given as in RecordMarks.
UndoMarks MarksNow(EditorState& ed, TextHistory& history, const EditWindow& window, std::span<TextLine* const> lines,
                   std::int32_t firstNumber, const UndoMarks& before);

}  // namespace editor
