// Find (30), Find and replace (31) and Find next (32) as the dispatcher runs
// them; their texts and options live in the session's CommandState.
#pragma once

#include <string>

namespace editor {

struct EditorSession;

void Find(EditorSession& session);
void FindReplace(EditorSession& session);
void FindNext(EditorSession& session);

// " Replaced 3 occurrences": shown for a while after a replace-all.
std::string ReplacedCountText(int count);

}  // namespace editor
