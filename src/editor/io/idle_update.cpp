#include "editor/io/idle_update.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "editor/io/editor.h"
#include "editor/io/message_line.h"
#include "editor/io/screen.h"
#include "editor/io/typeahead.h"
#include "editor/store/block_markers.h"
#include "editor/store/line_memory.h"
#include "editor/store/window_list.h"

namespace editor {

namespace {

// Key tests in long work come after every this many rows painted or block
// lines flagged.
constexpr int kRowsPerKeyTest = 4;
// A counting walk takes a few nanoseconds a line: it tests for a key after
// this many, still within a microsecond, where a test per four lines cost
// more than the walk itself.
constexpr int kLinesPerKeyTest = 64;
// ShowForAWhile looks at the keyboard this often.
constexpr int kShowPollMs = 5;

// Calls f for each window from the current one along next until f returns
// false; false then.
template <typename F>
bool EachWindowWhile(Editor& editor, F&& f) {
  return ForEachWindowFrom(editor.store.currentWindow, std::forward<F>(f));
}

int CursorScreenRow(const EditWindow& w) { return w.firstTextRow + w.cursorRow - 1; }

LineCount& CountOf(Editor& editor, const EditWindow& w) {
  return editor.display.lineCounts[static_cast<std::size_t>(&w - editor.store.windowPool.data())];
}

bool CountIsCurrent(const Editor& editor, const EditWindow& w) {
  const LineCount& c = editor.display.lineCounts[static_cast<std::size_t>(&w - editor.store.windowPool.data())];
  return c.countedLine != nullptr && c.countedLine == w.cursorLine &&
         c.countedGeneration == editor.store.changes.lineListGeneration && c.countedNumber == w.cursorLineNumber;
}

// A counting walk that gives way when a key is waiting.
class InterruptibleCount {
 public:
  explicit InterruptibleCount(Editor& editor) : editor_(editor) {}
  // False when a key is waiting and the count must be abandoned.
  bool Step() { return ++steps_ % kLinesPerKeyTest != 0 || !KeyWaiting(editor_); }

 private:
  Editor& editor_;
  long steps_ = 0;
};

// The number of the line counted back to the first line of its text.
std::optional<std::int32_t> FullCount(Editor& editor, const TextLine& line) {
  InterruptibleCount count(editor);
  std::int32_t n = 1;
  for (const TextLine* p = &line; p->prev != nullptr; p = p->prev) {
    ++n;
    if (!count.Step()) return std::nullopt;
  }
  return n;
}

// With only the cursor moved since the last count (no line joined or left
// the text), the number follows from the distance to the counted line,
// looked for in both directions at once. Nullopt when a key is waiting; a
// full count when the counted line is not found.
std::optional<std::int32_t> CountFromLast(Editor& editor, const TextLine& line, const LineCount& last) {
  InterruptibleCount count(editor);
  const TextLine* back = &line;
  const TextLine* ahead = &line;
  for (std::int32_t d = 1; back != nullptr || ahead != nullptr; ++d) {
    if (back != nullptr) back = back->prev;
    if (ahead != nullptr) ahead = ahead->next;
    if (back == last.countedLine && back != nullptr) return last.countedNumber + d;
    if (ahead == last.countedLine && ahead != nullptr) return last.countedNumber - d;
    if (!count.Step()) return std::nullopt;
  }
  return FullCount(editor, line);
}

}  // namespace

void AbsorbStoreChanges(Editor& editor) {
  StoreChanges& changes = editor.store.changes;
  if (changes.linesChanged) editor.display.screenDirty = true;
  if (changes.completeRedrawDue) editor.display.redrawInterruptible = false;
  changes.linesChanged = false;
  changes.completeRedrawDue = false;
}

void PaintWindowText(Editor& editor, const EditWindow& w) {
  const int r = CursorScreenRow(w);
  int painted = 0;
  auto paint = [&](const TextLine* line, int row) {
    PaintWindowLine(editor, line, row, w.firstShownColumn);
    return ++painted % kRowsPerKeyTest != 0 || !KeyWaiting(editor);
  };
  const TextLine* line = w.cursorLine != nullptr ? w.cursorLine->next.get() : nullptr;
  for (int row = r + 1; row <= w.bottomRow; ++row) {
    if (!paint(line, row)) return;
    if (line != nullptr) line = line->next;
  }
  line = w.topLine;
  for (int row = w.firstTextRow; row <= r; ++row) {
    if (!paint(line, row)) return;
    if (line != nullptr) line = line->next;
  }
}

void RedrawAll(Editor& editor) {
  AbsorbStoreChanges(editor);
  // Every change of the window layout is followed by a redraw.
  MarkStatusRows(editor);
  if (EditWindow* w = editor.store.currentWindow; w != nullptr) {
    PaintWindowLine(editor, w->cursorLine, CursorScreenRow(*w), w->firstShownColumn);
    if (KeyWaiting(editor)) return;
    const bool complete = EachWindowWhile(editor, [&](EditWindow& each) {
      PaintWindowText(editor, each);
      if (KeyWaiting(editor)) return false;
      PaintStatusLine(editor, each);
      return true;
    });
    if (!complete) return;
  }
  ShowMessageLine(editor);
  editor.display.screenDirty = false;
  editor.display.pendingScroll = 0;
  editor.display.redrawInterruptible = true;
}

void ScrollOneStep(Editor& editor) {
  AbsorbStoreChanges(editor);
  DisplayState& d = editor.display;
  if (d.pendingScroll == 0) return;
  const EditWindow& w = *editor.store.currentWindow;
  const std::uint8_t fill = editor.video.attributes.text;
  if (d.pendingScroll < 0)
    editor.pc.video.ScrollUp(1, w.firstTextRow, pc::kScreenColumns, w.bottomRow, fill);
  else
    editor.pc.video.ScrollDown(1, w.firstTextRow, pc::kScreenColumns, w.bottomRow, fill);
  if (d.pendingScroll > 0) {
    PaintWindowLine(editor, w.topLine, w.firstTextRow, w.firstShownColumn);
  } else {
    const TextLine* line = w.topLine;
    for (int i = w.firstTextRow; i < w.bottomRow && line != nullptr; ++i) line = line->next;
    PaintWindowLine(editor, line, w.bottomRow, w.firstShownColumn);
  }
  if (d.cursorDirty) PlaceCursor(editor);
  d.pendingScroll = static_cast<std::int16_t>(d.pendingScroll < 0 ? d.pendingScroll + 1 : d.pendingScroll - 1);
}

void KeepAllCursorsVisible(Editor& editor) {
  EachWindowWhile(editor, [](EditWindow& w) {
    KeepCursorVisible(w);
    return true;
  });
}

void RefreshBlockFlags(Editor& editor) {
  EditorState& s = editor.store;
  if (!BlockDefined(s)) return;
  int walked = 0;
  for (TextLine* p = s.blockBegin.line; p != nullptr; p = p->next) {
    SetLineFlagTo(s, *p, true, LineInBlock);
    if (p == s.blockEnd.line) break;
    if (++walked % kRowsPerKeyTest == 0 && KeyWaiting(editor)) break;
  }
  AbsorbStoreChanges(editor);
}

void CountLineNumbers(Editor& editor) {
  EachWindowWhile(editor, [&](EditWindow& w) {
    if (w.cursorLine == nullptr) return true;
    LineCount& last = CountOf(editor, w);
    if (!CountIsCurrent(editor, w)) {
      const std::uint32_t generation = editor.store.changes.lineListGeneration;
      const bool onlyMoved = last.countedLine != nullptr && last.countedGeneration == generation;
      const std::optional<std::int32_t> n =
          onlyMoved ? CountFromLast(editor, *w.cursorLine, last) : FullCount(editor, *w.cursorLine);
      if (!n) return false;
      if (*n != w.cursorLineNumber) editor.display.screenDirty = true;
      w.cursorLineNumber = *n;
      last = {w.cursorLine, generation, *n};
    }
    return !KeyWaiting(editor);
  });
}

void PropagateModified(Editor& editor) {
  const EditWindow* current = editor.store.currentWindow;
  if (current == nullptr || !current->modified) return;
  EachWindowWhile(editor, [&](EditWindow& w) {
    if (w.textId == current->textId && !w.modified) {
      w.modified = true;
      editor.display.screenDirty = true;
    }
    return true;
  });
}

void HighlightMatch(Editor& editor, Column first, Column last, std::uint8_t attribute, bool wait) {
  EditWindow& w = *editor.store.currentWindow;
  // The found text starts one column in from the left edge...
  const int startShown = first < 2 ? first : first - 1;
  int f = w.firstShownColumn;
  if (f >= first)
    f = startShown;
  else if (last >= f + pc::kScreenColumns - 2)
    f = last - (pc::kScreenColumns - 2);  // ...or its last character lands on column 79
  // A text too wide for the screen shows its start, never a column left of it.
  if (f >= first) f = startShown;
  w.firstShownColumn = static_cast<Column>(f);
  PlaceCursor(editor);
  ClearMessageLine(editor);
  RedrawAll(editor);
  const int e = first - f + 1;
  int count = last - first + 1;
  if (e + count - 1 > pc::kScreenColumns) count = pc::kScreenColumns + 1 - e;
  ChangeAttributes(editor, count, CursorScreenRow(w), e, attribute);
  if (!wait) return;
  // The key is left in the typeahead for the main loop.
  while (!PollKeyboard(editor) && !editor.keyboard.abortFlag) editor.pc.keyboard.AwaitKey(-1);
}

void ShowForAWhile(Editor& editor, int milliseconds) {
  RedrawAll(editor);
  for (int t = 0; t < milliseconds; t += kShowPollMs) {
    if (PollKeyboard(editor) || editor.keyboard.abortFlag) return;
    editor.pc.clock.Delay(kShowPollMs);
  }
}

void ShowNoticeForAWhile(Editor& editor, std::string_view text, int milliseconds) {
  ClearMessageLine(editor);
  AppendMessage(editor, text);
  editor.display.redrawInterruptible = false;
  ShowForAWhile(editor, milliseconds);
}

bool NothingOwed(const Editor& editor) {
  const DisplayState& d = editor.display;
  const StoreChanges& changes = editor.store.changes;
  if (d.screenDirty || d.cursorDirty || d.pendingScroll != 0 || changes.linesChanged || changes.completeRedrawDue)
    return false;
  const EditWindow* current = editor.store.currentWindow;
  return ForEachWindowFrom(current, [&](const EditWindow& w) {
    if (w.cursorLine != nullptr && !CountIsCurrent(editor, w)) return false;
    return !(current->modified && w.textId == current->textId && !w.modified);
  });
}

void AwaitInputWhenIdle(Editor& editor) {
  if (TypeaheadHoldsKey(editor) || !NothingOwed(editor)) return;
  editor.pc.keyboard.AwaitKey(-1);
}

}  // namespace editor
