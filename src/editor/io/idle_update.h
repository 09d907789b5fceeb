// The screen work done while no key is waiting: the full redraw in priority
// order, window text, one-line scrolls, block flags, line numbers and the
// modified flag of shared texts; each gives way as soon as a key is waiting
// and can be started again from scratch. Also the two redraws commands ask
// for directly: a found text highlighted and the screen shown for a while.
#pragma once

#include <cstdint>
#include <string_view>

#include "editor/store/edit_window.h"

namespace editor {

struct Editor;

// Folds what the store reported (lines changed, a redraw that must run to
// its end) into the display's flags. Every operation below does it first.
void AbsorbStoreChanges(Editor& editor);

// Cursor row of the current window, then each window's text and status
// line from the current one on, then the message line; then screenDirty
// and pendingScroll are cleared and redrawInterruptible set. Stops early,
// leaving screenDirty set, when a key is waiting.
void RedrawAll(Editor& editor);
// The window's text rows: the rows below the cursor row first, then the
// rows from the top to the cursor row; a key test every four rows.
void PaintWindowText(Editor& editor, const EditWindow& window);
// One step of pendingScroll: a BIOS scroll of the current window's text
// rows and the one row that came free painted.
void ScrollOneStep(Editor& editor);
void KeepAllCursorsVisible(Editor& editor);
// LineInBlock on the lines of a shown block.
void RefreshBlockFlags(Editor& editor);
// Makes every window's cursorLineNumber right, counting only where it may
// be stale; sets screenDirty when a number changes.
void CountLineNumbers(Editor& editor);
// A modified current window marks the other windows of its text modified.
void PropagateModified(Editor& editor);
// Scrolls the current window sideways so that text columns first to last of
// the cursor line show, redraws, gives them the attribute and, with wait,
// waits until a key is in the typeahead (not taken) or abortFlag is set.
void HighlightMatch(Editor& editor, Column first, Column last, std::uint8_t attribute, bool wait);
// RedrawAll, then waits up to that long or until a key is in the typeahead.
void ShowForAWhile(Editor& editor, int milliseconds);
// The text alone on the message line over the whole redrawn screen, for
// that long or until a key is in the typeahead.
void ShowNoticeForAWhile(Editor& editor, std::string_view text, int milliseconds);

// True when nothing is owed to the screen: no redraw, cursor placement or
// scroll pending and every window's line number counted.
bool NothingOwed(const Editor& editor);
// For the main loop once its idle work is done: waits, without using the
// processor, until a key is pressed; returns at once while a key is in the
// typeahead or the screen still owes something.
void AwaitInputWhenIdle(Editor& editor);

}  // namespace editor
