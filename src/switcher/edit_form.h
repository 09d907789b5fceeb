// The configuration edit form: nine descriptions with their extensions and
// the installed configuration's number, checked, closed up and saved on F10.
#pragma once

#include <string_view>

#include "bootflip_version.h"
#include "switcher/menu_file.h"
#include "switcher/stale_menu.h"
#include "switcher/switcher.h"

namespace switcher {

inline constexpr std::string_view kFormTitle = " [ BootFlip " BOOTFLIP_VERSION " Configuration Edit ] ";

// The form on a working copy of list; list changes only when the form
// saves. aborted: left with Esc. checkFile: the list is the menu file's
// (not a new one): the file must still hold it when the form saves, else
// the check's result goes to *stale, onDisk to *staleList, and nothing is
// written; and the installed number follows its entry when the list
// closes up.
void EditForm(Switcher& sw, ConfigMenu& list, bool& aborted, bool checkFile = false, MenuCheck* stale = nullptr,
              ConfigMenu* staleList = nullptr);

}  // namespace switcher
