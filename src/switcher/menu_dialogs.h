// The menu file with its dialogs: loading it at start-up (and what to do
// when it is missing or damaged), creating a new one, and saving the list.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "pc/dos.h"
#include "pc/files/dos_files.h"
#include "switcher/menu_file.h"
#include "switcher/switcher.h"

namespace switcher {

void LoadMenu(Switcher& sw);
void CreateMenu(Switcher& sw);
void SaveMenu(Switcher& sw, const ConfigMenu& list, std::int16_t current);
// The report of a menu file that could not be written (with a second
// line when not empty), and the end.
[[noreturn]] void ReportMenuWriteFailure(Switcher& sw, const pc::FileResult& outcome, std::string_view note = "");

}  // namespace switcher
