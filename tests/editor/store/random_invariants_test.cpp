// Long random sequences of line, window, block and marker operations, with
// the store's invariants checked after every step: both link directions,
// every window's top and cursor line in its text and within its rows, the
// windows tiling the screen, block, markers and remembered positions never
// on a freed line, and the budget accounting for exactly the live lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "editor/store/block_markers.h"
#include "editor/store/cursor_bookkeeping.h"
#include "editor/store/deleted_lines.h"
#include "editor/store/line_edit.h"
#include "editor/store/line_memory.h"
#include "editor/store/split_join.h"
#include "editor/store/window_list.h"

namespace editor {
namespace {

constexpr int kMaxLines = 60;

class RandomEditing {
 public:
  RandomEditing() : ed_(EditorSettings{.memoryBytes = 32 * 1024}) {
    ed_.reporter = [this](int n) { ++refusals_[n]; };
  }

  void Run(int steps) {
    OpenWindow();
    for (step_ = 0; step_ < steps; ++step_) {
      ed_.errorFlag = false;
      Step();
      Check();
      if (::testing::Test::HasFatalFailure() || ::testing::Test::HasNonfatalFailure()) {
        ADD_FAILURE() << "invariant broken at step " << step_ << " after operation " << lastOp_;
        return;
      }
    }
    CloseEverything();
    // The run must have reached the paths it is meant to exercise.
    EXPECT_GT(refusals_[35], 50);
    EXPECT_GT(refusals_[41], 50);
    EXPECT_GT(maxLines_, kMaxLines / 2);
    EXPECT_GT(windowSplits_, 100);
    EXPECT_GT(deletes_, 1000);
  }

 private:
  int Random(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }

  EditWindow& W() { return *ed_.currentWindow; }
  int WindowCount() {
    int n = 0;
    ForEachWindowFrom(ed_.firstWindow, [&](EditWindow&) { ++n; });
    return n;
  }
  static int LineCount(const TextLine* any) {
    int n = 0;
    for (const TextLine* p = any; p != nullptr && p->prev != nullptr; p = p->prev) ++n;
    for (const TextLine* p = any; p != nullptr; p = p->next) ++n;
    return n;
  }

  void OpenWindow() {
    EditWindow* w = CreateWindow(ed_, 2, 24, 1, 1, kNoName);
    if (w == nullptr) return;
    w->next = w->prev = w;
    ed_.firstWindow = ed_.currentWindow = w;
    haveWindow_ = true;
  }

  void Step() {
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
    maxLines_ = std::max(maxLines_, lines);
    switch (op) {
      case 0:
      case 1: {  // type a few characters
        const int c = Random(1, 60);
        const int count = Random(1, 6);
        if (InsertBlanks(ed_, line, c, count)) {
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
        if (lines > 1) {
          DeleteCursorLine();
          ++deletes_;
        }
        break;
      case 6: {  // move the cursor within the window or to a line
        if (Random(0, 3) == 0) {
          GoLine(ed_, Random(-2, kMaxLines + 5));
        } else {
          TextLine* p = W().topLine;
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
        if (line.capacity >= 1) DeleteChar(line, Random(1, line.capacity));
        break;
      case 11:
        if (WindowCount() == 1) {
          SplitWindow(ed_, ChooseWindowToSplit(ed_));
          windowSplits_ += WindowCount() - 1;
        } else {
          SelectNextWindow(ed_);
        }
        break;
      case 12:
        if (WindowCount() > 1) {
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
    if (haveWindow_) SyncAllCursorRows(ed_);
  }

  void DeleteChar(TextLine& line, int c) {
    std::copy(line.text.get() + c + 1, line.text.get() + line.capacity + 1, line.text.get() + c);
    line.text[line.capacity] = kBlank;
    ShiftBlockColumns(ed_, line, static_cast<Column>(c), -1);
    DropEmptyBlock(ed_);
    ShiftMarkerColumns(ed_, line, static_cast<Column>(c + 1), -1);
  }

  // The line leaves its text as Delete line does: block ends move off it,
  // windows leave it, it is unlinked and stored for Undo delete.
  void DeleteCursorLine() {
    TextLine* l = W().cursorLine;
    const bool begins = ed_.blockBegin.line == l;
    const bool ends = ed_.blockEnd.line == l;
    if (begins && ends) {
      ed_.blockBegin.line = ed_.blockEnd.line = nullptr;
    } else if (begins) {
      if (l->next != nullptr) {
        ed_.blockBegin = {l->next, 1};
      } else {
        ed_.blockBegin.line = ed_.blockEnd.line = nullptr;
      }
    } else if (ends) {
      ed_.blockEnd = l->next != nullptr ? TextPosition{l->next, 1}
                                        : TextPosition{l->prev, static_cast<Column>(LineLength(*l->prev) + 1)};
    }
    DetachLineFromWindows(ed_, *l);
    if (l->prev != nullptr) l->prev->next = l->next;
    if (l->next != nullptr) l->next->prev = l->prev;
    KeepDeletedLine(ed_, l);
  }

  void UndoDelete() {
    TextLine* line = TakeNewestDeletedLine(ed_);
    if (line == nullptr) return;
    TextLine* cur = W().cursorLine;
    line->prev = cur->prev;
    line->next = cur;
    if (cur->prev != nullptr) cur->prev->next = line;
    cur->prev = line;
    ForEachWindowFrom(ed_.firstWindow, [&](EditWindow& w) {
      if (w.topLine == cur && &w == ed_.currentWindow) w.topLine = line;
    });
    W().cursorLine = line;
  }

  // The other window takes over the current window's text.
  void ShareWithOther() {
    EditWindow& to = *W().next;
    if (to.textId == W().textId) return;
    if (!TextIsShared(to)) FreeText(ed_, to);
    to.textId = W().textId;
    to.topLine = to.cursorLine = W().topLine;
    to.cursorRow = 1;
    to.cursorColumn = 1;
  }

  static bool InChain(const TextLine* any, const TextLine* line) {
    for (const TextLine* p = any; p != nullptr; p = p->next) {
      if (p == line) return true;
    }
    for (const TextLine* p = any; p != nullptr; p = p->prev) {
      if (p == line) return true;
    }
    return false;
  }
  bool InSomeText(const TextLine* line) {
    bool found = false;
    if (!haveWindow_) return false;
    ForEachWindowFrom(ed_.firstWindow, [&](EditWindow& w) { found = found || InChain(w.topLine, line); });
    return found;
  }
  bool InStore(const TextLine* line) const { return InChain(ed_.deletedNewest, line); }

  static std::size_t Cost(const TextLine& line) {
    return kLineRecordSize + HeapBudget::RoundToGranule(static_cast<std::size_t>(line.capacity) + 1);
  }

  // Checks one chain of lines; gives its budget cost.
  static std::size_t CheckChain(const TextLine* first) {
    std::size_t bytes = 0;
    const TextLine* before = nullptr;
    for (const TextLine* p = first; p != nullptr; p = p->next) {
      EXPECT_EQ(p->prev, before);
      EXPECT_GE(p->capacity, 0);
      EXPECT_LE(p->capacity, kLargestBufferSize - 1);
      bytes += Cost(*p);
      before = p;
    }
    return bytes;
  }

  void Check() {
    std::size_t bytes = CheckChain(ed_.deletedNewest);
    int stored = 0;
    for (const TextLine* p = ed_.deletedNewest; p != nullptr; p = p->next) ++stored;
    EXPECT_EQ(stored, ed_.deletedCount);
    EXPECT_LE(stored, ed_.deletedLimit);
    if (haveWindow_) {
      std::vector<std::int16_t> seen;
      int expectedTop = 2;
      const EditWindow* last = nullptr;
      ForEachWindowFrom(ed_.firstWindow, [&](EditWindow& w) {
        EXPECT_TRUE(w.inUse);
        EXPECT_EQ(w.next->prev, &w);
        EXPECT_EQ(w.topRow, expectedTop);
        EXPECT_EQ(w.firstTextRow, w.topRow + 1);
        EXPECT_GE(w.TextRows(), 1);
        expectedTop = w.bottomRow + 1;
        last = &w;
        ASSERT_NE(w.topLine, nullptr);
        int row = 1;
        const TextLine* p = w.topLine;
        while (p != nullptr && p != w.cursorLine) {
          p = p->next;
          ++row;
        }
        ASSERT_EQ(p, w.cursorLine) << "cursor line does not follow the top line";
        EXPECT_EQ(row, w.cursorRow);
        EXPECT_LE(row, w.TextRows());
        if (std::find(seen.begin(), seen.end(), w.textId) == seen.end()) {
          seen.push_back(w.textId);
          bytes += CheckChain(FirstLineOf(w));
        }
      });
      EXPECT_EQ(last->bottomRow, 25);
    }
    EXPECT_EQ(ed_.budget.BytesInUse(), bytes);
    // Remembered positions: block ends and markers only on lines of a text,
    // the others on lines of a text or of the deleted store.
    for (const TextPosition* pos : {&ed_.blockBegin, &ed_.blockEnd}) {
      if (pos->IsSet()) {
        EXPECT_TRUE(InSomeText(pos->line)) << "block end on a line outside the texts";
      }
    }
    for (const TextPosition& m : ed_.markers) {
      if (m.IsSet()) {
        EXPECT_TRUE(InSomeText(m.line)) << "marker on a line outside the texts";
      }
    }
    for (const TextPosition* pos : {&ed_.previousPosition, &ed_.snapshotBlockBegin, &ed_.snapshotBlockEnd}) {
      if (pos->IsSet()) {
        EXPECT_TRUE(InSomeText(pos->line) || InStore(pos->line)) << "position on a freed line";
      }
    }
  }

  void CloseEverything() {
    while (haveWindow_) {
      if (WindowCount() == 1) haveWindow_ = false;
      RemoveWindow(ed_, 1);
    }
    while (TextLine* line = TakeNewestDeletedLine(ed_)) FreeLine(ed_, line);
    EXPECT_EQ(ed_.budget.BytesInUse(), 0u);
    EXPECT_EQ(ed_.budget.HighWater(), 0u);
    EXPECT_EQ(ed_.budget.FreeBlockCount(), 0u);
    EXPECT_EQ(ed_.blockBegin.line, nullptr);
    for (const TextPosition& m : ed_.markers) EXPECT_EQ(m.line, nullptr);
  }

  EditorState ed_;
  std::mt19937 rng_{20240517};
  bool haveWindow_ = false;
  std::map<int, int> refusals_;
  int maxLines_ = 0;
  int windowSplits_ = 0;
  int deletes_ = 0;
  int step_ = 0;
  std::string lastOp_;
};

TEST(RandomEditing, InvariantsHoldOverAHundredThousandSteps) {
  RandomEditing run;
  run.Run(100000);
}

}  // namespace
}  // namespace editor
