/*
 * Drives the text store through one operation per step: typing, splitting, joining, deleting and
 * restoring lines, moving the cursor, marking blocks, setting markers and handling windows.
 * Choices come from the source alone, so the same choices from the same state repeat the same run.
 * Deleting a line, undoing that and sharing a text are done here by relinking by hand, so these
 * must keep links, block ends and windows in step themselves. A step without a window only tries
 * to open one.
 */
#include "random_store_edits.h"

#include <algorithm>

#include "editor/store/block_markers.h"
#include "editor/store/cursor_bookkeeping.h"
#include "editor/store/deleted_lines.h"
#include "editor/store/line_edit.h"
#include "editor/store/line_memory.h"
#include "editor/store/split_join.h"
#include "editor/store/window_list.h"

namespace support {

using namespace editor;

namespace {

// Works from any line of a text: the first loop counts the lines before it, the second the line
// itself and those after. Null gives 0.
int LineCount(const TextLine* any) {
  int n = 0;
  for (const TextLine* p = any; p != nullptr && p->prev != nullptr; p = p->prev) ++n;
  for (const TextLine* p = any; p != nullptr; p = p->next) ++n;
  return n;
}

}  // namespace

int RandomStoreEdits::WindowCount() {
  int n = 0;
  ForEachWindowFrom(ed_.firstWindow, [&](EditWindow&) { ++n; });
  return n;
}

bool RandomStoreEdits::OpenWindow() {
  if (OpenOnlyWindow(ed_, 2, 24, kNoName) == nullptr) return false;
  haveWindow_ = true;
  return true;
}

void RandomStoreEdits::Step(ChoiceSource& choices) {
  auto Random = [&](int low, int high) { return choices.Pick(low, high); };
  ed_.errorFlag = false;
  // About one step in fifty changes the memory reserve, so later allocations meet both ample and
  // scarce room.
  if (Random(0, 49) == 0) {
    const int reserves[] = {0, kNormalMemoryReserve, 26000, 31000};
    ed_.memoryReserve = static_cast<std::uint16_t>(reserves[Random(0, 3)]);
  }
  // Exact sizes, as while a file is read: buffers just hold what is asked.
  if (Random(0, 99) == 0) ed_.exactLineSizes = !ed_.exactLineSizes;
  if (!haveWindow_) {
    lastOp_ = "open";
    OpenWindow();
    return;
  }
  const int op = Random(0, 17);
  lastOp_ = std::to_string(op);
  TextLine& line = *W().cursorLine;
  const int lines = LineCount(&line);
  // Measured before the operation, so a line added by this step is counted only by the next one.
  maxLines_ = std::max(maxLines_, lines);
  switch (op) {
    case 0:
    case 1: {  // type a few characters
      const int c = Random(1, 60);
      const int count = Random(1, 6);
      if (InsertBlanks(ed_, line, c, count)) {
        // The buffer is written only when the blanks went in, since a refusal may leave it too
        // short. About one character in four is a blank.
        for (int i = 0; i < count; ++i) line.text[c + i] = static_cast<std::uint8_t>(Random(0, 3) ? 'a' + i : ' ');
      }
      break;
    }
    case 2:
    case 3:
      if (lines < kMaxLines) {
        W().cursorColumn = static_cast<Column>(Random(1, 70));
        W().autoIndent = Random(0, 1) == 1;
        SplitLine(ed_);
      }
      break;
    case 4:
      W().cursorColumn = static_cast<Column>(Random(1, 70));
      JoinNextLine(ed_);
      break;
    case 5:
      // A text keeps at least one line, and DeleteCursorLine relies on that: a last line being
      // deleted has a previous line.
      if (lines > 1) {
        DeleteCursorLine();
        ++deletes_;
      }
      break;
    case 6: {  // move the cursor within the window or to a line
      if (Random(0, 3) == 0) {
        // The range runs past both ends, from -2 to 65 for texts of at most 60 lines, to exercise
        // out-of-range line numbers.
        GoLine(ed_, Random(-2, kMaxLines + 5));
      } else {
        TextLine* p = W().topLine;
        // Walks down from the top line by less than a windowful and stops at the text's end, so
        // the cursor line stays within the window.
        for (int k = Random(0, W().TextRows() - 1); k > 0 && p->next != nullptr; --k) p = p->next;
        W().cursorLine = p;
      }
      W().cursorColumn = static_cast<Column>(Random(1, 80));
      break;
    }
    case 7:
      if (Random(0, 1)) {
        SetBlockBegin(ed_);
      } else {
        SetBlockEnd(ed_);
      }
      break;
    case 8: {  // set a marker at the cursor
      TextPosition& m = ed_.markers[static_cast<std::size_t>(Random(0, kMarkerCount - 1))];
      m = {&line, W().cursorColumn};
      if (!ed_.markersHidden) SetLineFlag(line, LineHasMarker);
      break;
    }
    case 9:
      switch (Random(0, 3)) {
        case 0: ToggleMarkersHidden(ed_); break;
        case 1: ToggleBlockHidden(ed_); break;
        case 2: MarkWordAsBlock(ed_); break;
        default: ClearBlockHighlight(ed_); break;
      }
      break;
    case 10:  // delete a character
      if (line.capacity() >= 1) DeleteChar(line, Random(1, line.capacity()));
      break;
    case 11:
      if (WindowCount() == 1) {
        SplitWindow(ed_, ChooseWindowToSplit(ed_));
        // Adds 1 when the split succeeded and 0 when it was refused.
        windowSplits_ += WindowCount() - 1;
      } else {
        SelectNextWindow(ed_);
      }
      break;
    case 12:
      if (WindowCount() > 1) {
        // Above one window either may go; the only window goes in about one of 21 tries, after
        // which the next step has to open a new one.
        RemoveWindow(ed_, Random(1, 2));
      } else if (Random(0, 20) == 0) {
        RemoveWindow(ed_, 1);
        haveWindow_ = false;
      }
      break;
    case 13:
      if (WindowCount() > 1) ShareWithOther();
      break;
    case 14:
      if (lines < kMaxLines) UndoDelete();
      break;
    case 15:
      TakeLineSnapshot(ed_);
      ed_.previousPosition = {&line, W().cursorColumn};
      break;
    case 16:
      if (ed_.blockBegin.IsSet() && ed_.blockEnd.IsSet()) {
        ParkWindowsOnBlockBegin(ed_, W());
      }
      break;
    default:
      if (ed_.blockBegin.IsSet() && WindowCount() > 0) ed_.currentWindow->cursorLine = ed_.currentWindow->topLine;
      break;
  }
  // Skipped when this step removed the last window, as there is then no cursor row to bring up to
  // date.
  if (haveWindow_) SyncAllCursorRows(ed_);
}

void RandomStoreEdits::DeleteChar(TextLine& line, int c) {
  // Moves positions c + 1 to the capacity one to the left and blanks the last. With capacity 5 and
  // c 2, positions 3 to 5 land on 2 to 4 and position 5 becomes blank.
  std::copy(line.text.get() + c + 1, line.text.get() + line.capacity() + 1, line.text.get() + c);
  line.text[line.capacity()] = kBlank;
  ShiftBlockColumns(ed_, line, static_cast<Column>(c), -1);
  DropEmptyBlock(ed_);
  ShiftMarkerColumns(ed_, line, static_cast<Column>(c + 1), -1);
}

// The line leaves its text as Delete line does: block ends move off it,
// windows leave it, it is unlinked and stored for Undo delete.
void RandomStoreEdits::DeleteCursorLine() {
  TextLine* l = W().cursorLine;
  const bool begins = ed_.blockBegin.line == l;
  const bool ends = ed_.blockEnd.line == l;
  if (begins && ends) {
    ed_.blockBegin.line = ed_.blockEnd.line = nullptr;
  } else if (begins) {
    // The block now begins at the start of the next line; without a next line nothing of it is
    // left, so both ends are cleared.
    if (l->next != nullptr) {
      ed_.blockBegin = {l->next, 1};
    } else {
      ed_.blockBegin.line = ed_.blockEnd.line = nullptr;
    }
  } else if (ends) {
    // The end moves to the start of the next line, or just past the text of the previous one:
    // after a line of 7 characters that is column 8.
    ed_.blockEnd = l->next != nullptr ? TextPosition{l->next, 1}
                                      : TextPosition{l->prev, static_cast<Column>(LineLength(*l->prev) + 1)};
  }
  DetachLineFromWindows(ed_, *l);
  if (l->prev != nullptr) l->prev->next = l->next;
  if (l->next != nullptr) l->next->prev = l->prev;
  KeepDeletedLine(ed_, l);
}

// Links the newest deleted line in above the cursor line and puts the cursor on it; an empty store
// changes nothing. The text grows by a line, so the caller checks the limit first.
void RandomStoreEdits::UndoDelete() {
  TextLine* line = TakeNewestDeletedLine(ed_);
  if (line == nullptr) return;
  TextLine* cur = W().cursorLine;
  line->prev = cur->prev;
  line->next = cur;
  if (cur->prev != nullptr) cur->prev->next = line;
  cur->prev = line;
  ForEachWindowFrom(ed_.firstWindow, [&](EditWindow& w) {
    // Without this the restored line would sit just above the current window's top, with the
    // cursor on it but out of view.
    if (w.topLine == cur && &w == ed_.currentWindow) w.topLine = line;
  });
  W().cursorLine = line;
}

// The other window takes over the current window's text.
void RandomStoreEdits::ShareWithOther() {
  EditWindow& to = *W().next;
  if (to.textId == W().textId) return;
  // Must come before textId is overwritten, while the window still names its old text. Text that
  // another window also shows is kept.
  if (!TextIsShared(to)) FreeText(ed_, to);
  to.textId = W().textId;
  to.topLine = to.cursorLine = W().topLine;
  to.cursorRow = 1;
  to.cursorColumn = 1;
}

void RandomStoreEdits::CloseEverything() {
  while (haveWindow_) {
    // Counted before the removal: with one window left this removal is the last, and clearing the
    // flag ends the loop.
    if (WindowCount() == 1) haveWindow_ = false;
    RemoveWindow(ed_, 1);
  }
  while (TextLine* line = TakeNewestDeletedLine(ed_)) FreeLine(ed_, line);
}

}  // namespace support
