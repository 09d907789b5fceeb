// The window and file commands as the dispatcher runs them: which windows
// exist, which file each shows, and saving and leaving them.
#pragma once

#include "editor/io/editor.h"

namespace editor {

// Next and Previous window are the store's SelectNextWindow and
// SelectPreviousWindow, Save as is the file layer's SaveTextAs.
void AddWindow(Editor& editor);
void SizeWindow(Editor& editor);
void ReadFile(Editor& editor);
void SaveContinue(Editor& editor);

}  // namespace editor
