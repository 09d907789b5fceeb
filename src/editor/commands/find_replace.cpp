#include "editor/commands/find_replace.h"

#include "editor/commands/editor_session.h"
#include "editor/commands/find_text.h"
#include "editor/commands/goto_position.h"
#include "editor/commands/movement.h"
#include "editor/commands/search_dialog.h"
#include "editor/io/idle_update.h"
#include "editor/io/message_line.h"
#include "editor/io/messages.h"
#include "editor/io/prompts.h"
#include "editor/store/block_markers.h"
#include "editor/store/cursor_bookkeeping.h"

namespace editor {
namespace {

// The option prompts accept six letters.
constexpr int kOptionsPromptWidth = 6 + 2;
// The search texts may fill the message line after the prompt.
constexpr int kSearchPromptWidth = 80;
// How long the count of a replace-all stays on the message line, unless a
// key comes first.
constexpr int kReplacedCountMs = 3000;

// Edits a search string after its prompt; false when the prompt was aborted.
bool Ask(EditorSession& session, int prompt, int width, std::string& answer) {
  if (session.commands.promptMode) PromptLine(session.editor, MessageText(prompt), width, answer);
  return !session.editor.keyboard.abortFlag;
}

// The options' start: the block's begin (end when backwards) with limit,
// the text's start (end) with global. False after message 26 when limit is
// asked for without a block.
bool GoToSearchStart(EditorState& ed, const SearchOptions& options) {
  if (options.limit) {
    if (!BlockDefined(ed)) {
      ed.ReportError(kMessageNoBlock);
      return false;
    }
    GotoPosition(ed, options.backwards ? ed.blockEnd : ed.blockBegin);
    return !ed.errorFlag;
  }
  if (options.global) {
    if (options.backwards) {
      TextEnd(ed);
    } else {
      GoTextStart(ed);
    }
  }
  return true;
}

}  // namespace

void Find(EditorSession& session) {
  Editor& editor = session.editor;
  EditorState& ed = editor.store;
  CommandState& commands = session.commands;
  editor.keyboard.abortable = true;
  if (!Ask(session, kMessageSearchFor, kSearchPromptWidth, commands.searchText) || commands.searchText.empty()) {
    return;
  }
  commands.longCommandKind = kLastFind;
  const bool answered = Ask(session, kMessageFindOptions, kOptionsPromptWidth, commands.searchOptions);
  const SearchOptions options = ParseSearchOptions(commands.searchOptions);
  if (!answered || !GoToSearchStart(ed, options)) return;
  ShowMessage(editor, MessageText(kMessageSearching));
  EditorSearchDialog dialog(editor);
  const SearchMatch match = FindFromCursor(ed, commands.searchText, options, dialog);
  if (match.line == nullptr) return;
  const int length = static_cast<int>(std::string_view(commands.searchText).substr(0, kMaxSearchText).size());
  HighlightMatch(editor, match.column, ClampColumn(match.column + length - 1), editor.video.attributes.status, true);
}

void FindReplace(EditorSession& session) {
  Editor& editor = session.editor;
  EditorState& ed = editor.store;
  CommandState& commands = session.commands;
  editor.keyboard.abortable = true;
  commands.longCommandKind = kNoLongCommand;
  if (!Ask(session, kMessageSearchFor, kSearchPromptWidth, commands.searchText) || commands.searchText.empty()) {
    return;
  }
  if (!Ask(session, kMessageReplaceWith, kSearchPromptWidth, commands.replaceText)) return;
  commands.longCommandKind = kLastReplace;
  const bool answered = Ask(session, kMessageReplaceOptions, kOptionsPromptWidth, commands.searchOptions);
  SearchOptions options = ParseSearchOptions(commands.searchOptions);
  if (!answered || !GoToSearchStart(ed, options)) return;
  // Within the block every occurrence is replaced.
  if (options.limit) options.global = true;
  EditorSearchDialog dialog(editor);
  const ReplaceSummary summary = ReplaceFromCursor(ed, commands.searchText, commands.replaceText, options, dialog);
  if (summary.all && summary.found && !summary.aborted) ShowNoticeForAWhile(editor, ReplacedCountText(summary.replaced), kReplacedCountMs);
}

std::string ReplacedCountText(int count) {
  return " Replaced " + std::to_string(count) + (count == 1 ? " occurrence" : " occurrences");
}

void FindNext(EditorSession& session) {
  CommandState& commands = session.commands;
  // Off only for the call below and on again afterwards; otherwise the next Find would ask
  // nothing. When no search is recorded, neither branch runs.
  commands.promptMode = false;
  if (commands.longCommandKind == kLastFind) {
    Find(session);
  } else if (commands.longCommandKind == kLastReplace) {
    FindReplace(session);
  }
  commands.promptMode = true;
}

}  // namespace editor
