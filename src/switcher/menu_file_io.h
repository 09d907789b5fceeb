// Reading and writing the menu file programDir + "BootFlip.MNU".
#pragma once

#include <optional>
#include <string>

#include "pc/dos.h"
#include "pc/files/dos_files.h"
#include "switcher/menu_file.h"

namespace switcher {

using pc::FileResult;

// programDir as the messages show it: at most 15 characters, a longer one
// as an arrow and its last 14.
std::string ShownDir(const std::string& programDir);

// The line of a menu file that cannot be written: "Cannot Write The New"
// and its name, or, when it has the read-only attribute, a line that says so.
std::string MenuWriteMessage(const std::string& programDir, bool readOnly = false);

enum class MenuRead {
  kLoaded,
  kCannotOpen,  // missing, or cannot be opened even for reading
  kNoFolder,    // the program directory is not there
  kDamaged,     // opened, but not a sound 589-byte record
};

// Fills list only when the file holds a sound record. critical, when given,
// is set to the critical error the reading raised, if any.
MenuRead ReadMenuFile(pc::Dos& dos, const std::string& programDir, ConfigMenu& list,
                      pc::DosCritical* critical = nullptr);

// The first name in programDir a damaged menu file can be kept under
// without replacing a file (one of the DamagedMenuFileName names); nothing
// when every one is taken.
std::optional<std::string> FreeDamagedMenuName(pc::Dos& dos, const std::string& programDir);

// Writes the list's record with the given current number, through a
// temporary file, so a failure never leaves a short menu file.
FileResult WriteMenuFile(pc::Dos& dos, const std::string& programDir, const ConfigMenu& list,
                             std::int16_t current);

}  // namespace switcher
