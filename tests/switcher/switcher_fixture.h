// A virtual PC with a drive of three configurations, and helpers to run the
// switcher on it: keys one after another in virtual time, file stamps, the
// menu file's list.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pc/virtual/virtual_pc.h"
#include "switcher/boxes.h"
#include "switcher/config_switch.h"
#include "switcher/countdown.h"
#include "switcher/edit_form.h"
#include "switcher/file_stamp.h"
#include "switcher/function_keys.h"
#include "switcher/look_keys.h"
#include "switcher/menu_dialogs.h"
#include "switcher/menu_file.h"
#include "switcher/program.h"
#include "switcher/selection_menu.h"
#include "switcher/stale_menu.h"
#include "switcher/start_file_editing.h"
#include "switcher/switch_journal.h"
#include "switcher/switcher.h"

namespace switcher::testing {

// Standard (STD, installed), Games (GAM), Network (NET).
ConfigMenu ThreeConfigs();
std::string MenuBytes(const ConfigMenu& list);

// The bytes of a switch journal file.
std::string JournalBytes(const SwitchJournal& journal);

// Content of a stored file: "CONFIG.GAM" -> a few CR LF lines naming it.
std::string StoredContent(const std::string& name);

// Sets a host file's modification time to a fixed moment, minutes after a base.
void SetFileTime(pc::VirtualPc& vpc, const std::string& relativePath, int minutesAfterBase);

// The stamp of a DOS name, read past the fault injector; nothing when missing.
std::optional<FileStamp> StampOf(pc::VirtualPc& vpc, const std::string& dosName);

// Writes \BOOTFLIP\ with the menu file and the three pairs (each with its
// own time), and the live files equal to configuration 1 with its stamps.
void BuildThreeConfigDrive(pc::VirtualPc& vpc, const ConfigMenu& list = ThreeConfigs());

// The list in the drive's menu file (nothing when it is missing or damaged).
std::optional<ConfigMenu> MenuOnDrive(pc::VirtualPc& vpc, const std::string& relativePath = "BOOTFLIP/BootFlip.MNU");

// Presses the named keys one by one, spacedMs apart, the first spacedMs from now.
void PressApart(pc::VirtualPc& vpc, const std::vector<std::string>& keys, int spacedMs = 1000);

// How a run ended; kNone when it returned, kKeysOut when it waited for keys
// the script no longer held.
struct RunEnd {
  enum class Kind { kNone, kExit, kReboot, kKeysOut } kind = Kind::kNone;
  int exitCode = 0;
};

template <typename F>
RunEnd RunUntilEnd(F&& f) {
  try {
    f();
  } catch (const pc::ProgramEnded& ended) {
    return {ended.kind == pc::ProgramEnded::Kind::kExit ? RunEnd::Kind::kExit : RunEnd::Kind::kReboot,
            ended.exitCode};
  } catch (const pc::KeyScriptExhausted&) {
    return {RunEnd::Kind::kKeysOut, 0};
  }
  return {};
}

// The whole program on the virtual PC.
RunEnd RunProgram(pc::VirtualPc& vpc, const std::vector<std::string>& parameters);

// Tone count of the speaker.
int Beeps(pc::VirtualPc& vpc);

// A host file's bytes, for files beside the tests (empty when unreadable).
std::string ReadHostFile(const std::filesystem::path& path);

}  // namespace switcher::testing

namespace switcher::testing {

// The attribute byte of a foreground on a background.
inline std::uint8_t Attr(int fg, int bg) { return static_cast<std::uint8_t>(bg << 4 | fg); }

// What the screen showed at a moment.
struct ScreenSample {
  std::vector<std::string> rows;  // rows 1-25, PC bytes
  std::vector<std::vector<std::uint8_t>> attributes;  // rows 1-25, columns 1-80
  int cursorColumn, cursorRow;
  bool cursorHidden;
  std::uint8_t barAttribute;      // row 8, column 11: item 0's bar

  // n characters from a column of a row (both from 1).
  std::string Text(int column, int row, std::size_t n) const {
    return rows[static_cast<std::size_t>(row - 1)].substr(static_cast<std::size_t>(column - 1), n);
  }
  std::uint8_t Attribute(int column, int row) const {
    return attributes[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
  }
};

// A keyboard that looks at the screen whenever the program polls it, at
// the first poll on or after each given moment (ms of the virtual clock).
class ScreenSampler : public pc::Keyboard {
 public:
  ScreenSampler(pc::VirtualPc& vpc, std::vector<std::int64_t> at) : vpc_(vpc), at_(std::move(at)) {}
  bool KeyPressed() override;
  std::uint8_t ReadKey() override { return vpc_.keyboard.ReadKey(); }
  bool InsertActive() override { return vpc_.keyboard.InsertActive(); }
  void SetInsertActive(bool on) override { vpc_.keyboard.SetInsertActive(on); }
  void DisableBreakCheck() override {}
  // The PC of the virtual PC with this keyboard.
  pc::Pc Pc() { return {vpc_.faults(), vpc_.clock, *this, vpc_.video, vpc_.speaker, vpc_.machine}; }

  std::vector<ScreenSample> seen;

 private:
  pc::VirtualPc& vpc_;
  std::vector<std::int64_t> at_;
  std::size_t next_ = 0;
};

}  // namespace switcher::testing
