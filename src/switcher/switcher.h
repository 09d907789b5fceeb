// The configuration switcher: one object per run owns the switcher's state,
// the screen kit it draws with and the PC it runs on. Its operations are
// spread over files by topic (boxes, menu dialogs, selection menu, switch,
// function keys, edit form, program).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bootflip_version.h"
#include <optional>

#include "pc/pc.h"
#include "editor/commands/editor_session.h"
#include "editor/io/critical_error.h"
#include "pc/dos_files.h"
#include "screenkit/screen_kit.h"
#include "switcher/config_install.h"
#include "switcher/drive_lock.h"
#include "switcher/pair_names.h"
#include "switcher/switcher_state.h"

namespace switcher {

enum class MenuCheck;

inline constexpr std::string_view kFormTitle = " [ BootFlip " BOOTFLIP_VERSION " Configuration Edit ] ";

class Switcher {
 public:
  explicit Switcher(pc::Pc& pc);

  pc::Pc& pc;
  // The run's one critical-error record, installed before any file work;
  // the editor is given the same record.
  editor::CriticalErrorRecord critical;
  // The editor of the run, made at start-up with the switcher's values; its
  // deleted lines and search texts carry over from one edit to the next.
  std::optional<editor::EditorSession> editorSession;
  screenkit::ScreenKit kit;
  SwitcherState state;
  Countdown countdown;
  // Held from before the first file is read to the end of the run.
  std::optional<DriveLock> driveLock;

  int Colour(ColourRole role) const { return state.colours[role]; }

  // --- config_switch.cpp ---
  void SwitchConfiguration(int item, bool& failed);
  // The first switch after the list was made in this run: when the pair
  // marked installed was on the drive before the list and is not the live
  // files, the status box says that the live files replace it and where
  // its old files are kept, and the user is asked to go on.
  bool ConfirmFirstSwitch();
  // A switch cut off in an earlier run: finished (and the machine
  // restarted), or reported in the status box and the run goes on.
  void FinishInterruptedSwitch();
  // The installer on this run's drive, telling each step to report.
  ConfigInstaller Installer(StepReport report);

  // --- start_file_editing.cpp: F1 and F2 ---
  // The file F1 (config) or F2 opens for the highlighted item.
  std::string StartFileName(bool config) const;
  // Edits it, after the warning for the installed configuration's copy.
  void EditStartFile(bool config);

  // --- look_keys.cpp: checks and differences in the menu ---
  // The pair the highlighted item stands for: the live files for item 0.
  PairNames HighlightedPair() const;
  // F6: the highlighted pair's findings, in a box that scrolls.
  void ShowFindings();
  // F7: the differences from the highlighted configuration's pair (the
  // installed one's for item 0) to the live files: what a save-back stores.
  void ShowDifferences();
  // Before a switch installs item: true when its files have no error, or
  // when the user, shown the first errors, says to go on.
  bool ConfirmSwitch(int item);
  // Lines in a box that scrolls, until Esc or Enter.
  void ScrollBox(std::string_view title, const std::vector<std::string>& lines);

  // --- edit_form.cpp ---
  // checkFile: the list is the menu file's (not a new one): the file must
  // still hold it when the form saves, else the check's result goes to
  // *stale, onDisk to *staleList, and nothing is written; and the installed
  // number follows its entry when the list closes up.
  void EditForm(ConfigMenu& list, bool& aborted, bool checkFile = false, MenuCheck* stale = nullptr,
                ConfigMenu* staleList = nullptr);
};

}  // namespace switcher
