// Installing a configuration's stored pair as the live CONFIG.SYS and
// AUTOEXEC.BAT: the one sequence behind the menu's switch, the switch from
// scripts and the finishing of a switch that was cut off.
//
//   1. checks: the chosen pair can be read, the menu file written, the live
//      files replaced; nothing is touched when one fails
//   2. save-back: a live file that differs in size or stamp from the
//      installed configuration's stored copy is copied into it
//   3. the journal is written and flushed (signals are held from here on)
//   4. the chosen pair is copied over the live files
//   5. the menu file names the chosen configuration
//   6. the journal is erased and the disk flushed (signals released)
//
// A failure in 4 or 5 puts the live files back as the installed pair holds
// them and erases the journal; when that fails too, the journal stays and
// finishes the switch at the next start.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "pc/dos.h"
#include "pc/files/dos_files.h"
#include "pc/machine.h"
#include "switcher/menu_file.h"

namespace switcher {

// Told each step as it begins ("Updating CONFIG.SYS file").
using StepReport = std::function<void(std::string_view step)>;

struct InstallSteps {
  bool saveBack = true;      // false when the live files are not known to be the installed pair's
  bool writeJournal = true;  // false when finishing: the journal is already there
};

struct InstallOutcome {
  bool installed = false;
  std::string message;         // the failure, when not installed
  bool menuNotWritten = false;  // the failure was the menu file's write ...
  pc::FileResult menuWrite;     // ... with this outcome
  bool unfinished = false;      // not undone: the journal finishes the switch at the next start
};

// The line a restart prints where no reboot command takes the program's
// place: which configuration is installed, and that the machine should restart.
std::string RestartNotice(const ConfigMenu& list, int item);

// The line that goes with an unfinished switch.
inline constexpr std::string_view kUnfinishedNote = "Not undone: it is finished at the next start";

class ConfigInstaller {
 public:
  ConfigInstaller(pc::Dos& dos, pc::Machine& machine, std::string programDir, std::string rootDir,
                  StepReport report);

  // Installs entry item (1 to count) of the list in place of entry current.
  InstallOutcome Install(const ConfigMenu& list, int item, InstallSteps steps);

  // True when both live files have the size and stamp of entry item's stored pair.
  bool LiveFilesAre(const ConfigMenu& list, int item);

  pc::Dos& Dos() { return dos_; }
  const std::string& ProgramDir() const { return programDir_; }
  const std::string& RootDir() const { return rootDir_; }

 private:
  pc::Dos& dos_;
  pc::Machine& machine_;
  std::string programDir_;
  std::string rootDir_;
  StepReport report_;
};

}  // namespace switcher
