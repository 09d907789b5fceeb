// The circular list of windows, the pool of window records, and the texts
// the windows show: creating, identifying, sharing and freeing them.
#pragma once

#include <cstdint>
#include <string_view>
#include <type_traits>

#include "editor/store/editor_state.h"

namespace editor {

// Calls f for every window of the list once, going along next from start
// (nothing when start is nil). An f that returns bool stops the walk by
// returning false; the result is false then.
template <typename W, typename F>
bool ForEachWindowFrom(W* start, F&& f) {
  if (start == nullptr) return true;
  W* w = start;
  for (int i = 0; i < kWindowPoolSize; ++i) {
    W* following = w->next;
    if constexpr (std::is_same_v<decltype(f(*w)), bool>) {
      if (!f(*w)) return false;
    } else {
      f(*w);
    }
    w = following;
    if (w == nullptr || w == start) break;
  }
  return true;
}

// A record from the pool with a new one-line text, not yet linked (next and
// prev nil); the text has one line, so callers pass cursorRow 1. Nil when
// the line cannot be allocated (message 35; the record stays in the pool)
// or when the pool is empty (message 127, nothing changes).
EditWindow* CreateWindow(EditorState& ed, std::int16_t topRow, std::int16_t height, std::int16_t cursorRow,
                         Column cursorColumn, std::string_view name);
// The only window of the editor: a record as CreateWindow makes it, cursor
// at row 1 column 1, linked to itself and made first and current. Nil as
// CreateWindow gives nil (the window list is then left as it was).
EditWindow* OpenOnlyWindow(EditorState& ed, std::int16_t topRow, std::int16_t height, std::string_view name);
// The window gets a new text of one blank line, cursor on it at row 1,
// column 1, and a new textId. False (message shown) without memory.
bool StartEmptyText(EditorState& ed, EditWindow& window);
void SetWindowDefaults(const EditorState& ed, EditWindow& window);
void SetFirstTextRow(EditWindow& window);

// Window n gives its lower half to a new empty "NONAME" window after it.
// Message 22 when it has fewer than 6 rows.
void SplitWindow(EditorState& ed, int n);
int ChooseWindowToSplit(EditorState& ed);
// Window n leaves the list, a neighbour takes its rows, its text is freed
// unless another window shows it, and its record returns to the pool.
void RemoveWindow(EditorState& ed, int n);
void ReturnWindowRecord(EditorState& ed, EditWindow& window);
// Frees every line of the window's text, clearing block and markers on
// them; the window's topLine and cursorLine become nil.
void FreeText(EditorState& ed, EditWindow& window);
bool TextIsShared(const EditWindow& window);
// The next text identity, 0 to 32766 and round again, skipping one that a
// window in the list still uses.
std::int16_t NewTextId(EditorState& ed);
// Every window of the current window's text gets the name (cut to 64).
void RenameText(EditorState& ed, std::string_view name);

EditWindow* WindowByNumber(EditorState& ed, int n);
// Window `to` (by number) shows the text of window `from`; the text `to`
// showed is freed unless another window shows it.
void ShareText(EditorState& ed, int from, int to);
int CurrentWindowNumber(const EditorState& ed);
void SelectWindow(EditorState& ed, int n);
void SelectNextWindow(EditorState& ed);
void SelectPreviousWindow(EditorState& ed);
// The first window from the current one whose text holds the line.
EditWindow* FindWindowShowingLine(EditorState& ed, const TextLine* line);
TextLine* FirstLineOf(const EditWindow& window);

}  // namespace editor
