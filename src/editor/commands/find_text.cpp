#include "editor/commands/find_text.h"

#include "editor/commands/movement.h"
#include "editor/commands/replace_text.h"
#include "editor/commands/search_cursor.h"
#include "editor/io/messages.h"
#include "editor/store/cursor_bookkeeping.h"
#include "editor/store/message_numbers.h"
#include "editor/store/text_line.h"

namespace editor {
namespace {

// Strictly inside the block, for a line known to lie on the block's lines.
bool InsideBlockStrictly(const EditorState& ed, const TextLine* line, int column) {
  if (ed.blockBegin.line == nullptr || ed.blockEnd.line == nullptr) return false;
  if (line == ed.blockBegin.line && column <= ed.blockBegin.column) return false;
  if (line == ed.blockEnd.line && column >= ed.blockEnd.column) return false;
  return true;
}

}  // namespace

SearchMatch FindFromCursor(EditorState& ed, std::string_view searchText, const SearchOptions& options,
                           SearchProgress& progress) {
  EditWindow& w = *ed.currentWindow;
  const int start = w.cursorColumn - (options.backwards ? 1 : 0);
  const SearchMatch match = SearchLines(ed, w.cursorLine, start, searchText, options, progress);
  if (match.line == nullptr) {
    if (!match.aborted) ed.ReportError(kMessageNotFound);
    return match;
  }
  const int length = static_cast<int>(searchText.substr(0, kMaxSearchText).size());
  WalkCursorToLine(ed, match.line, !options.backwards);
  w.cursorColumn = ClampColumn(options.backwards ? match.column : match.column + length);
  return match;
}

ReplaceSummary ReplaceFromCursor(EditorState& ed, std::string_view searchText, std::string_view replaceText,
                                 SearchOptions options, ReplaceDialog& dialog) {
  ReplaceSummary summary;
  summary.all = options.global && !options.ask;
  searchText = searchText.substr(0, kMaxSearchText);
  replaceText = replaceText.substr(0, kMaxSearchText);
  const int s = static_cast<int>(searchText.size());
  const int r = static_cast<int>(replaceText.size());
  EditWindow& w = *ed.currentWindow;
  int column = w.cursorColumn - (options.backwards ? 1 : 0);
  bool foundNothing = true;
  bool aborted = false;
  bool firstPass = true;
  // Once shown, " Working" stays on the message line until the loop ends:
  // without questions nothing else writes there.
  bool workingShown = false;
  do {
    if (firstPass) {
      dialog.ShowSearching();
      firstPass = options.ask;
    } else if (!workingShown) {
      dialog.ShowWorking();
      workingShown = true;
    }
    const SearchMatch match = SearchLines(ed, w.cursorLine, column, searchText, options, dialog);
    aborted = match.aborted;
    if (match.line == nullptr) break;
    foundNothing = false;
    const int c = match.column;
    WalkCursorToLine(ed, match.line, !options.backwards);
    w.cursorColumn = ClampColumn(options.backwards ? c : c + s);

    std::uint8_t answer = kAnswerYes;
    if (OccurrenceReachesLineEnd(*match.line, c, s)) {
      answer = kAnswerNo;
    } else if (options.ask) {
      answer = dialog.AskReplace(static_cast<Column>(c), ClampColumn(c + s - 1));
      aborted = answer == 0;
      if (aborted) break;
    }
    bool replaced = false;
    if (answer == kAnswerYes || answer == kAnswerAll) {
      if (answer == kAnswerAll) {
        options.ask = false;
        summary.all = true;
      }
      if (ReplaceOccurrence(ed, w, *match.line, c, s, replaceText) == ReplaceOutcome::kReplaced) {
        replaced = true;
        ++summary.replaced;
      } else {
        ed.ReportError(kMessageInsufficientMemory);
        options.global = false;
      }
    } else if (answer == kAnswerQuit) {
      options.global = false;
    }

    if (!options.global) {
      if (!options.backwards) w.cursorColumn = ClampColumn(c + (replaced ? r : s));
      break;
    }
    // With limit the cursor stays on the block's lines unless it steps off
    // the line that ends the block.
    bool onBlockLines = true;
    if (options.backwards) {
      w.cursorColumn = ClampColumn(c - 1, 0);
      if (w.cursorColumn < s) {
        if (w.cursorLine->prev == nullptr) {
          options.global = false;
        } else {
          onBlockLines = w.cursorLine != ed.blockBegin.line;
          LineUp(ed);
          LineEnd(ed);
        }
      }
    } else {
      w.cursorColumn = ClampColumn(!replaced && r == 0 ? c + 1 : c + r);
      // On to the next line past the buffer's end, but only once no
      // occurrence fits in the rest of this one (its text and the CR LF
      // after it): a replacement can leave the text filling the buffer to
      // its last position, with an occurrence still there.
      const int end = w.cursorColumn + s - 1;
      if (end >= w.cursorLine->capacity() && end > LineLength(*w.cursorLine) + 2) {
        if (w.cursorLine->next == nullptr) {
          options.global = false;
          LineEnd(ed);
        } else {
          onBlockLines = w.cursorLine != ed.blockEnd.line;
          LineDown(ed);
          w.cursorColumn = 1;
        }
      }
    }
    if (options.limit && !(onBlockLines && InsideBlockStrictly(ed, w.cursorLine, w.cursorColumn))) {
      options.global = false;
    }
    column = w.cursorColumn;
  } while (options.global);
  if (foundNothing && !aborted) ed.ReportError(kMessageNotFound);
  SyncAllCursorRows(ed);
  summary.found = !foundNothing;
  summary.aborted = aborted;
  return summary;
}

}  // namespace editor
