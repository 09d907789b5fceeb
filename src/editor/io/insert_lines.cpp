#include "editor/io/insert_lines.h"

#include <algorithm>

#include "editor/io/messages.h"
#include "editor/store/block_markers.h"
#include "editor/store/cursor_bookkeeping.h"
#include "editor/store/line_memory.h"
#include "editor/store/message_numbers.h"
#include "editor/store/read_lines.h"
#include "editor/store/split_join.h"

namespace editor {
namespace {

// Holds the settings a read changes and puts them back when it ends.
class ReadSettings {
 public:
  explicit ReadSettings(EditorState& ed)
      : ed_(ed), reserve_(ed.memoryReserve), exact_(ed.exactLineSizes), autoIndent_(ed.currentWindow->autoIndent) {}
  ~ReadSettings() {
    ed_.memoryReserve = reserve_;
    ed_.exactLineSizes = exact_;
    window_.autoIndent = autoIndent_;
  }
  ReadSettings(const ReadSettings&) = delete;
  ReadSettings& operator=(const ReadSettings&) = delete;

 private:
  EditorState& ed_;
  EditWindow& window_ = *ed_.currentWindow;
  std::uint16_t reserve_;
  bool exact_;
  bool autoIndent_;
};

}  // namespace

bool AppendLoadedLine(EditorState& ed, int capacity, std::span<const std::uint8_t> characters) {
  const int size = RoundLineSize(ed, capacity);
  TextLine* line = nullptr;
  if (HeapHasRoom(ed, static_cast<std::size_t>(size) + kLineRecordSize, ed.memoryReserve)) {
    line = MakeLineHolding(ed, size, characters);
  }
  if (line == nullptr) {
    // What is read in is what does not fit: the message names the setting.
    ed.ReportError(kMessageFileTooLarge);
    return false;
  }
  EditWindow& w = *ed.currentWindow;
  InsertLineAfter(*w.cursorLine, *line);
  w.cursorLine = line;
  return true;
}

std::size_t AppendLoadedLines(EditorState& ed, std::span<const LinePiece> pieces, int spareColumns,
                              const std::uint8_t* readableEnd) {
  // Made together while the budget hands out fresh memory and has room for
  // them; then each line is checked as it comes, and the first without room
  // stops the pieces.
  EditWindow& w = *ed.currentWindow;
  TextLine* tail = w.cursorLine;
  TextLine* const following = tail->next;
  std::size_t made = MakeReadLines(ed, pieces, spareColumns, tail, readableEnd);
  if (made > 0) {
    tail->next = following;
    if (following != nullptr) following->prev = tail;
    w.cursorLine = tail;
  }
  while (made < pieces.size() &&
         AppendLoadedLine(ed, static_cast<int>(pieces[made].size()) + spareColumns, pieces[made])) {
    ++made;
  }
  return made;
}

InsertOutcome InsertLinesAtCursor(EditorState& ed, const InsertOptions& options, const LineFeed& feed) {
  InsertOutcome outcome;
  EditWindow& w = *ed.currentWindow;
  const bool wasModified = w.modified;
  {
    ReadSettings restore(ed);
    ed.memoryReserve = kReadMemoryReserve;
    // The line is split as Insert line does, but never indented: reading a
    // file into the middle of a line inserts no blanks.
    w.autoIndent = false;
    const Column column = std::max<Column>(w.cursorColumn, 1);
    TextLine* firstHalf = w.cursorLine;
    const TextLine* const following = firstHalf->next;
    SplitLine(ed);
    if (firstHalf->next == following) return outcome;  // refused, message shown
    w.cursorLine = firstHalf;
    w.cursorColumn = column;
    TextLine* const rememberedTop = w.topLine;
    ed.exactLineSizes = true;
    if (options.asBlock) {
      w.modified = true;
    } else {
      w.modified = false;
      w.cursorLineNumber = 1;
    }

    bool shortOfMemory = false;
    const PieceReadResult read = feed([&](std::span<const LinePiece> pieces) {
      const std::size_t made = AppendLoadedLines(ed, pieces, options.spareColumns, options.piecesReadableTo);
      if (made < pieces.size()) shortOfMemory = true;
      return made;
    });
    outcome.linesCut = read.linesCut;
    outcome.complete = !read.stopped;
    if (shortOfMemory && !options.failWhenIncomplete) {
      ed.errorFlag = false;
      w.modified = true;
    }

    const bool anyLine = w.cursorLine != firstHalf;
    if (options.asBlock && anyLine) {
      w.cursorColumn = static_cast<Column>(std::min(LineLength(*w.cursorLine) + 1, kMaxLineRequest));
      if (read.lastHadLineEnd) {
        w.cursorLine = w.cursorLine->next;
        w.cursorColumn = 1;
      } else {
        JoinNextLine(ed);
      }
      ed.blockEnd = {w.cursorLine, w.cursorColumn};
      ed.blockBegin = {firstHalf, column};
      ClearBlockHighlight(ed);
      ed.blockHidden = false;
    }
    w.topLine = rememberedTop;
    w.cursorLine = firstHalf;
    w.cursorColumn = column;
    if (anyLine || options.asBlock) {
      // Reading nothing into a text (an empty file as a block) joins the
      // split line again and leaves the text as it was. A text that had to
      // hold all of its file and did not is given up by the caller: its
      // join, short of memory too, reports nothing more.
      {
        const QuietReports quiet(ed, shortOfMemory && options.failWhenIncomplete);
        JoinNextLine(ed);
      }
      if (!anyLine) w.modified = wasModified;
    }
  }
  SyncAllCursorRows(ed);
  ed.changes.linesChanged = true;
  TakeLineSnapshot(ed);
  return outcome;
}

}  // namespace editor
