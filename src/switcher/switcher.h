// The configuration switcher of one program run. One Switcher object owns
// the switcher's state (switcher_state.h), the screen kit it draws with,
// the editor it hands the start-up files to and its hold on the drive; all
// of it lives for the whole run.
// The operations are free functions by topic, each taking the object or
// the part of it they need: program.h (start, main flow, end), boxes.h,
// menu_dialogs.h, stale_menu.h, selection_menu.h, countdown.h,
// function_keys.h, start_file_editing.h, look_keys.h, config_switch.h and
// edit_form.h.
#pragma once

#include <optional>

#include "editor/commands/editor_session.h"
#include "pc/pc.h"
#include "screenkit/screen_kit.h"
#include "switcher/drive_lock.h"
#include "switcher/switcher_state.h"

namespace switcher {

struct Switcher {
  explicit Switcher(pc::Pc& pcIn) : pc(pcIn), kit(pcIn) {}
  Switcher(const Switcher&) = delete;
  Switcher& operator=(const Switcher&) = delete;

  pc::Pc& pc;
  // The editor of the run, made at start-up with the switcher's values; its
  // deleted lines and search texts carry over from one edit to the next.
  std::optional<editor::EditorSession> editorSession;
  screenkit::ScreenKit kit;
  SwitcherState state;
  Countdown countdown;
  // Held from before the first file is read to the end of the run.
  std::optional<DriveLock> driveLock;
};

}  // namespace switcher
