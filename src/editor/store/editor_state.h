// The text store, the innermost of the editor's three levels: the lines and
// their memory budget, the deleted-line store, the window pool and list with
// the texts they show, the block and markers, the Restore-line snapshot, the
// undo histories, and the places the commands leave in it to be kept right
// as lines come and go (the previous position, where a command began). It
// knows nothing of the PC, the screen or the keys: a refusal goes out as a
// message number through the reporter, and what changed on the lines goes
// out in changes for the display to read. One object holds all of it, so
// each editor (and each test) starts from a fresh one; constructing it is
// the editor's start-up step. Functions that need nothing more take it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "editor/store/edit_window.h"
#include "editor/store/heap_budget.h"
#include "editor/store/line_region.h"
#include "editor/store/memory_setting.h"
#include "editor/store/packed_lines.h"
#include "editor/store/text_line.h"
#include "editor/store/text_position.h"
#include "editor/store/undo_history.h"

namespace editor {

inline constexpr int kWindowPoolSize = 3;
inline constexpr int kMarkerCount = 5;
inline constexpr std::uint16_t kNormalMemoryReserve = 4000;
inline constexpr std::int16_t kDefaultDeletedLimit = 10;
// Text identities run 0 to this value and then wrap to 0.
inline constexpr std::int16_t kLastTextId = 32766;
// The largest budget: lines link to each other by 32-bit distances in bytes
// within the store's mapping, which holds the budget's region and a packed
// area as large, so 2 GiB for both.
inline constexpr std::size_t kLargestEditorMemory = std::size_t{1} * 1024 * 1024 * 1024;

struct EditorSettings {
  std::size_t memoryBytes = kDefaultEditorMemory;
  std::int16_t deletedLimit = kDefaultDeletedLimit;
  bool insertMode = true;
  bool autoIndent = true;
};

// Shows message number n (the editor's message table implements it).
using MessageReporter = std::function<void(int number)>;

// What the store's line operations tell the display, which reads and
// clears the two flags and compares the generation with what it counted.
struct StoreChanges {
  // A line's highlight or marker flag changed: the screen needs a redraw.
  bool linesChanged = false;
  // Many lines changed at once: the next full redraw must run to its end.
  bool completeRedrawDue = false;
  // Goes up whenever lines join or leave a text (allocating, freeing, the
  // deleted-line store), so line numbers counted before may be stale.
  std::uint32_t lineListGeneration = 0;
};

struct EditorState {
  explicit EditorState(const EditorSettings& settings = {});
  ~EditorState();
  EditorState(const EditorState&) = delete;
  EditorState& operator=(const EditorState&) = delete;

  // Reports message number n through the installed reporter and sets errorFlag.
  void ReportError(int number);

  EditorSettings settings;
  MessageReporter reporter;
  // The number of the last message reported, 0 before the first.
  int lastReported = 0;

  // Lines and their memory: the budget's accounting, the region whose bytes
  // at the budget's offsets hold the lines the store makes, and after it the
  // packed area of the lines read into fresh memory.
  HeapBudget budget;
  LineRegion region;
  PackedLines packed;
  bool exactLineSizes = false;
  std::uint16_t memoryReserve = kNormalMemoryReserve;

  // The deleted-line store: next leads from newest to oldest, prev back.
  TextLine* deletedNewest = nullptr;
  TextLine* deletedOldest = nullptr;
  std::int16_t deletedCount = 0;
  std::int16_t deletedLimit = kDefaultDeletedLimit;

  // Windows and texts.
  std::array<EditWindow, kWindowPoolSize> windowPool;
  EditWindow* freeWindows = nullptr;
  EditWindow* currentWindow = nullptr;
  EditWindow* firstWindow = nullptr;
  std::int16_t nextTextId = 0;
  std::int16_t fileWindowCount = 0;

  // The Restore-line snapshot: a line with the largest buffer; its capacity
  // is the length of the copy.
  TextLine lineSnapshot;
  alignas(8) std::array<std::uint8_t, kLargestBufferSize> lineSnapshotText{};  // its buffer
  Column snapshotColumn = 1;
  TextPosition snapshotBlockBegin;
  TextPosition snapshotBlockEnd;

  // Block and markers.
  TextPosition blockBegin;
  TextPosition blockEnd;  // exclusive
  bool blockHidden = true;
  std::array<TextMarker, kMarkerCount> markers;
  bool markersHidden = false;

  // What the commands leave in the store.
  TextPosition previousPosition;
  // Where the cursor was when the command being dispatched began; cleared,
  // like every remembered position, when its line is freed.
  TextPosition commandStart;
  // Set by a refusal's message (ReportError); the dispatcher clears it
  // after each command.
  bool errorFlag = false;

  StoreChanges changes;

  // The texts' undo histories and the places the step being recorded holds.
  UndoState undo;
  std::vector<TextPosition> undoHeld;
};

// Lines were linked into or taken out of a text by code that neither
// allocates nor frees them (moving a block): line numbers may be stale.
inline void NoteLineListChanged(EditorState& ed) { ++ed.changes.lineListGeneration; }

// While it lives, the store's messages are not shown (errorFlag is still
// set): for a step that can only fail again for the reason just reported,
// so that one refusal shows one message.
class QuietReports {
 public:
  explicit QuietReports(EditorState& ed, bool quiet = true)
      : ed_(ed), quiet_(quiet), reporter_(quiet ? std::exchange(ed.reporter, nullptr) : nullptr),
        lastReported_(ed.lastReported) {}
  ~QuietReports() {
    if (!quiet_) return;
    ed_.reporter = std::move(reporter_);
    ed_.lastReported = lastReported_;
  }
  QuietReports(const QuietReports&) = delete;
  QuietReports& operator=(const QuietReports&) = delete;

 private:
  EditorState& ed_;
  bool quiet_;
  MessageReporter reporter_;
  int lastReported_;
};

}  // namespace editor
