/*
 * Walks the store without changing it and stops at the first broken rule. Run checks the
 * deleted-line chain, then the windows and their texts; on the way CheckChain adds up bytes and
 * collects blocks, which the budget and overlap checks then use. Positions come last, because
 * searching for their lines relies on chains whose links have been checked.
 */
#include "editor/store/store_invariants.h"

#include <algorithm>
#include <vector>

#include "editor/store/line_memory.h"
#include "editor/store/window_list.h"

namespace editor {

namespace {

// Searches both ways, so any line of the chain will do as the start, such as a window's top line
// in mid-text; a null start finds nothing.
bool InChain(const TextLine* any, const TextLine* line) {
  for (const TextLine* p = any; p != nullptr; p = p->next)
    if (p == line) return true;
  for (const TextLine* p = any; p != nullptr; p = p->prev)
    if (p == line) return true;
  return false;
}

// The windows of the list, in order; empty when none is open.
std::vector<const EditWindow*> OpenWindows(const EditorState& ed) {
  std::vector<const EditWindow*> windows;
  if (ed.firstWindow == nullptr || !ed.firstWindow->inUse) return windows;
  const EditWindow* w = ed.firstWindow;
  // The list is a ring: the walk ends on coming back to firstWindow, and the pool size bounds it
  // when a broken ring never does.
  for (int i = 0; i < kWindowPoolSize && w != nullptr; ++i) {
    windows.push_back(w);
    w = w->next;
    if (w == ed.firstWindow) break;
  }
  return windows;
}

// Made afresh for each check: blocks_ only grows, so a second Run would meet the same blocks twice
// and report an overlap.
class Checker {
 public:
  Checker(const EditorState& ed, int firstWindowRow)
      : ed_(ed), windows_(OpenWindows(ed)), firstWindowRow_(firstWindowRow) {}

  std::optional<std::string> Run() {
    std::size_t bytes = 0;
    if (!CheckChain(ed_.deletedNewest, "deleted-line store", bytes)) return fault_;
    int stored = 0;
    // CheckChain has shown that this chain ends, so the count does too.
    for (const TextLine* p = ed_.deletedNewest; p != nullptr; p = p->next) ++stored;
    if (stored != ed_.deletedCount) return "deletedCount is not the number of stored lines";
    if (stored > ed_.deletedLimit) return "more lines stored than deletedLimit";
    if (!CheckWindows(bytes)) return fault_;
    if (ed_.budget.BytesInUse() != bytes) return "the budget does not account for exactly the live lines";
    if (!CheckBlocks()) return fault_;
    for (const TextPosition* pos : {&ed_.blockBegin, &ed_.blockEnd})
      if (pos->IsSet() && !InSomeText(pos->line)) return "block end on a line outside the texts";
    for (const TextPosition& m : ed_.markers)
      if (m.IsSet() && !InSomeText(m.line)) return "marker on a line outside the texts";
    // These may also point into the deleted-line store, whose lines are still alive; the block
    // ends and markers above may not.
    for (const TextPosition* pos : {&ed_.previousPosition, &ed_.snapshotBlockBegin, &ed_.snapshotBlockEnd})
      if (pos->IsSet() && !InSomeText(pos->line) && !InChain(ed_.deletedNewest, pos->line))
        return "remembered position on a freed line";
    return std::nullopt;
  }

 private:
  // Returns false so that a check can record its fault and leave in one statement; Run then hands
  // out fault_.
  bool Fail(std::string what) {
    fault_ = std::move(what);
    return false;
  }

  // One chain of lines from its first: links both ways, capacities in range.
  bool CheckChain(const TextLine* first, const std::string& what, std::size_t& bytes) {
    const TextLine* before = nullptr;
    for (const TextLine* p = first; p != nullptr; p = p->next) {
      // Also ends the walk on a loop in the next links: a line met a second time has a prev that
      // cannot match both arrivals.
      if (p->prev != before) return Fail(what + ": prev does not lead back");
      if (p->capacity() < 0 || p->capacity() > kLargestBufferSize - 1) return Fail(what + ": capacity out of range");
      const HeapBlock record = RecordBlockOf(ed_, *p);
      const HeapBlock buffer = BufferBlockOf(ed_, *p);
      bytes += record.size + buffer.size;
      blocks_.push_back(record);
      blocks_.push_back(buffer);
      before = p;
    }
    return true;
  }

  // Every live line's record and buffer blocks, as the line finds them (at
  // its address, or derived for a packed line), are memory the budget handed
  // out, and no two overlap.
  bool CheckBlocks() {
    // Once sorted by offset, an overlap shows between neighbours: 32 bytes at 0 reach past a block
    // at 16 but only touch one at 32.
    std::sort(blocks_.begin(), blocks_.end(), [](HeapBlock a, HeapBlock b) { return a.offset < b.offset; });
    for (std::size_t i = 0; i < blocks_.size(); ++i) {
      if (!ed_.budget.IsHandedOut(blocks_[i])) return Fail("a line's block is not memory the budget handed out");
      if (i > 0 && blocks_[i - 1].offset + blocks_[i - 1].size > blocks_[i].offset)
        return Fail("two lines' blocks overlap");
    }
    return true;
  }

  bool CheckWindows(std::size_t& bytes) {
    if (windows_.empty()) return true;
    std::vector<std::int16_t> seen;
    // With firstWindowRow 2 and a first window ending in row 12, the next must have topRow 13 and
    // firstTextRow 14.
    int expectedTop = firstWindowRow_;
    for (const EditWindow* w : windows_) {
      const std::string name = "window " + std::to_string(&*w - ed_.windowPool.data());
      if (!w->inUse) return Fail(name + " is in the list but not in use");
      if (w->next == nullptr || w->next->prev != w) return Fail(name + ": next does not lead back");
      if (w->topRow != expectedTop) return Fail(name + " does not start below the one before");
      if (w->firstTextRow != w->topRow + 1) return Fail(name + ": text rows do not start below its status row");
      if (w->TextRows() < 1) return Fail(name + " has no text row");
      expectedTop = w->bottomRow + 1;
      if (w->topLine == nullptr) return Fail(name + " has no top line");
      // The top line is row 1, so a cursor line two lines further on must have cursorRow 3.
      int row = 1;
      const TextLine* p = w->topLine;
      while (p != nullptr && p != w->cursorLine) {
        p = p->next;
        ++row;
      }
      if (p != w->cursorLine) return Fail(name + ": the cursor line does not follow the top line");
      if (row != w->cursorRow) return Fail(name + ": cursorRow is not the cursor line's row");
      if (row > w->TextRows()) return Fail(name + ": the cursor is below the window");
      // Windows can share a text; walking it once per textId keeps its bytes and blocks from
      // counting twice.
      if (std::find(seen.begin(), seen.end(), w->textId) == seen.end()) {
        seen.push_back(w->textId);
        if (!CheckChain(FirstLineOf(*w), name + "'s text", bytes)) return false;
      }
    }
    if (windows_.back()->bottomRow != 25) return Fail("the windows do not reach row 25");
    return true;
  }

  bool InSomeText(const TextLine* line) const {
    for (const EditWindow* w : windows_)
      if (InChain(w->topLine, line)) return true;
    return false;
  }

  const EditorState& ed_;
  std::vector<const EditWindow*> windows_;
  int firstWindowRow_;
  std::vector<HeapBlock> blocks_;
  std::string fault_;
};

}  // namespace

std::optional<std::string> BrokenStoreInvariant(const EditorState& ed, int firstWindowRow) {
  return Checker(ed, firstWindowRow).Run();
}

}  // namespace editor
