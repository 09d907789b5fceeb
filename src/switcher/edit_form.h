// The configuration edit form: nine descriptions with their extensions and
// the installed configuration's number, checked, closed up and saved on F10.
#pragma once

#include "switcher/menu_file.h"
#include "switcher/stale_menu.h"
#include "switcher/switcher.h"

namespace switcher {

// The form on a working copy of list; list changes only when the form
// saves. aborted: left with Esc. checkFile: the list is the menu file's
// (not a new one): the file must still hold it when the form saves, else
// the check's result goes to *stale, onDisk to *staleList, and nothing is
// written; and the installed number follows its entry when the list
// closes up.
void EditForm(Switcher& sw, ConfigMenu& list, bool& aborted, bool checkFile = false, MenuCheck* stale = nullptr,
              ConfigMenu* staleList = nullptr);

}  // namespace switcher
