/*
 * Keeps the editor's windows in a ring and the texts they show in chains of lines. A record is
 * taken from the free list, given a one-line text and its defaults, and only then linked; removal
 * goes the other way and frees the text before the record returns. Windows that show one text
 * carry the same textId, and this decides whether its lines may be freed. Window numbers count
 * from 1 at firstWindow along next, so they can shift when a window comes or goes.
 */
#include "editor/store/window_list.h"

#include "editor/store/cursor_bookkeeping.h"
#include "editor/store/line_memory.h"
#include "editor/store/message_numbers.h"

namespace editor {
namespace {

std::string CutName(std::string_view name) {
  return std::string(name.substr(0, kMaxFileName));
}

bool ReachedFrom(const TextLine* start, const TextLine* line) {
  for (const TextLine* p = start; p != nullptr; p = p->next) {
    if (p == line) return true;
  }
  for (const TextLine* p = start; p != nullptr; p = p->prev) {
    if (p == line) return true;
  }
  return false;
}

}  // namespace

void SetFirstTextRow(EditWindow& window) { window.firstTextRow = static_cast<std::int16_t>(window.topRow + 1); }

void SetWindowDefaults(const EditorState& ed, EditWindow& window) {
  window.insertMode = ed.settings.insertMode;
  window.autoIndent = ed.settings.autoIndent;
  window.fileName = kNoName;
  window.modified = false;
  window.cursorLineNumber = 1;
  window.firstShownColumn = 1;
  window.lineEnd = LineEnd::kCrLf;
  window.afterEnd.reset();
  window.readOnly = false;
}

EditWindow* OpenOnlyWindow(EditorState& ed, std::int16_t topRow, std::int16_t height, std::string_view name) {
  EditWindow* w = CreateWindow(ed, topRow, height, 1, 1, name);
  if (w == nullptr) return nullptr;
  w->next = w->prev = w;
  ed.firstWindow = ed.currentWindow = w;
  return w;
}

bool StartEmptyText(EditorState& ed, EditWindow& window) {
  TextLine* line = AllocLine(ed, 1);
  if (line == nullptr) return false;
  line->next = line->prev = nullptr;
  window.topLine = window.cursorLine = line;
  window.cursorRow = 1;
  window.cursorColumn = 1;
  window.textId = NewTextId(ed);
  return true;
}

EditWindow* CreateWindow(EditorState& ed, std::int16_t topRow, std::int16_t height, std::int16_t cursorRow,
                         Column cursorColumn, std::string_view name) {
  EditWindow* w = ed.freeWindows;
  if (w == nullptr) {
    ed.ReportError(kMessageNoMoreWindows);
    return nullptr;
  }
  // The text comes before the record leaves the free list, so a failed allocation leaves the pool
  // whole. The list head must then move on before next is cleared below.
  if (!StartEmptyText(ed, *w)) return nullptr;
  ed.freeWindows = w->next;
  SetWindowDefaults(ed, *w);
  w->next = w->prev = nullptr;
  w->fileName = CutName(name);
  w->topRow = topRow;
  w->bottomRow = static_cast<std::int16_t>(topRow + height - 1);
  w->cursorRow = cursorRow;
  w->cursorColumn = cursorColumn;
  SetFirstTextRow(*w);
  w->inUse = true;
  return w;
}

void SplitWindow(EditorState& ed, int n) {
  EditWindow* w = WindowByNumber(ed, n);
  const int h = w->bottomRow - w->topRow + 1;
  const int half = h / 2;
  // Rows 2 to 12 are 11 rows, so half is 5: the new window takes rows 8 to 12 and the old one
  // keeps 2 to 7. Five rows give a half of 2 and are refused.
  if (half <= 2) {
    ed.ReportError(kMessageWindowTooSmall);
    return;
  }
  EditWindow* added = CreateWindow(ed, static_cast<std::int16_t>(w->bottomRow - half + 1),
                                   static_cast<std::int16_t>(half), 1, 1, kNoName);
  if (added == nullptr) return;
  w->bottomRow = static_cast<std::int16_t>(w->bottomRow - half);
  ClampCursorRow(*w);
  added->prev = w;
  added->next = w->next;
  // w->next still names the old neighbour here, so this goes before the next line. In a ring of
  // one that neighbour is w itself, whose prev then names the new window.
  w->next->prev = added;
  w->next = added;
}

int ChooseWindowToSplit(EditorState& ed) {
  // A difference above 4 means at least six rows, the least SplitWindow takes. If no window has
  // them, the current number goes back and SplitWindow shows its message.
  if (ed.currentWindow->bottomRow - ed.currentWindow->topRow > 4) return CurrentWindowNumber(ed);
  int number = 0;
  int i = 0;
  ForEachWindowFrom(ed.firstWindow, [&](EditWindow& w) {
    ++i;
    if (number == 0 && w.bottomRow - w.topRow > 4) number = i;
  });
  return number != 0 ? number : CurrentWindowNumber(ed);
}

// Unlinking comes first because next is then reused as the link of the free list.
void ReturnWindowRecord(EditorState& ed, EditWindow& window) {
  window.next->prev = window.prev;
  window.prev->next = window.next;
  window.next = ed.freeWindows;
  ed.freeWindows = &window;
  window.inUse = false;
  // A record in the pool keeps no hold on lines (a shared text lives on).
  window.topLine = window.cursorLine = nullptr;
}

void RemoveWindow(EditorState& ed, int n) {
  EditWindow* w = WindowByNumber(ed, n);
  if (w == ed.firstWindow) {
    ed.firstWindow = w->next;
    if (w == ed.currentWindow) ed.currentWindow = ed.firstWindow;
    ed.firstWindow->topRow = w->topRow;
    SetFirstTextRow(*ed.firstWindow);
  } else {
    if (w == ed.currentWindow) ed.currentWindow = w->prev;
    w->prev->bottomRow = w->bottomRow;
  }
  // TextIsShared walks the ring from this window's next, so it must run while the record is still
  // linked.
  if (!TextIsShared(*w)) FreeText(ed, *w);
  ReturnWindowRecord(ed, *w);
}

// Other windows on the same text would keep dead pointers, so callers ask TextIsShared first.
void FreeText(EditorState& ed, EditWindow& window) {
  // As FreeLine, this clears the block (hiding it) and the markers on the lines.
  FreeLines(ed, FirstLineOf(window));
  window.topLine = nullptr;
  window.cursorLine = nullptr;
  DropHistory(ed, window.textId);
}

bool TextIsShared(const EditWindow& window) {
  const EditWindow* w = window.next;
  for (int i = 0; w != nullptr && w != &window && i < kWindowPoolSize; ++i, w = w->next) {
    if (w->textId == window.textId) return true;
  }
  return false;
}

std::int16_t NewTextId(EditorState& ed) {
  for (int tries = 0; tries <= kWindowPoolSize; ++tries) {
    const std::int16_t id = ed.nextTextId;
    ed.nextTextId = static_cast<std::int16_t>(id >= kLastTextId ? 0 : id + 1);
    bool used = false;
    // An id counts as taken only while a window in use has lines under it, so a freed text gives
    // its number back.
    for (const EditWindow& w : ed.windowPool) used = used || (w.inUse && w.topLine != nullptr && w.textId == id);
    if (!used) return id;
  }
  return ed.nextTextId;  // not reached: fewer windows than tries
}

void RenameText(EditorState& ed, std::string_view name) {
  const std::int16_t id = ed.currentWindow->textId;
  ForEachWindowFrom(ed.currentWindow, [&](EditWindow& w) {
    if (w.textId == id) w.fileName = CutName(name);
  });
}

// Makes no range check: n below 1 gives the first window, and n past the last goes round the ring,
// so 4 among three windows is the first again.
EditWindow* WindowByNumber(EditorState& ed, int n) {
  EditWindow* w = ed.firstWindow;
  for (int i = 1; i < n; ++i) w = w->next;
  return w;
}

int CurrentWindowNumber(const EditorState& ed) {
  const EditWindow* w = ed.firstWindow;
  for (int n = 1; n <= kWindowPoolSize && w != nullptr; ++n, w = w->next) {
    if (w == ed.currentWindow) return n;
  }
  return 1;
}

void SelectWindow(EditorState& ed, int n) { ed.currentWindow = WindowByNumber(ed, n); }
void SelectNextWindow(EditorState& ed) { ed.currentWindow = ed.currentWindow->next; }
void SelectPreviousWindow(EditorState& ed) { ed.currentWindow = ed.currentWindow->prev; }

EditWindow* FindWindowShowingLine(EditorState& ed, const TextLine* line) {
  EditWindow* found = nullptr;
  ForEachWindowFrom(ed.currentWindow, [&](EditWindow& w) {
    // The first hit is kept, so the current window wins when several show the text.
    if (found == nullptr && ReachedFrom(w.topLine, line)) found = &w;
  });
  return found;
}

TextLine* FirstLineOf(const EditWindow& window) {
  TextLine* p = window.topLine;
  while (p != nullptr && p->prev != nullptr) p = p->prev;
  return p;
}

void ShareText(EditorState& ed, int from, int to) {
  EditWindow& source = *WindowByNumber(ed, from);
  EditWindow& target = *WindowByNumber(ed, to);
  // The test needs the target's old textId, so it comes before the copying.
  if (!TextIsShared(target)) FreeText(ed, target);
  target.textId = source.textId;
  target.fileName = source.fileName;
  target.topLine = target.cursorLine = source.topLine;
  target.modified = source.modified;
  target.firstShownColumn = source.firstShownColumn;
  target.lineEnd = source.lineEnd;
  target.afterEnd = source.afterEnd;
  target.readOnly = source.readOnly;
  target.cursorRow = 1;
  target.cursorColumn = 1;
  // topLine may be any line of the text, so the number is worked out rather than set to 1.
  target.cursorLineNumber = LineNumberOf(*target.cursorLine);
}

}  // namespace editor
