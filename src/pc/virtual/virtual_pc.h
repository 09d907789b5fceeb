// The virtual PC of the tests: drive C: in a fresh temporary folder (through
// the host file services and a fault injector), video in memory, a keyboard
// fed from a key script, a virtual clock, a recording speaker, and a machine
// whose program end and reboot end the run with a ProgramEnded exception.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pc/host/host_dos.h"
#include "pc/pc.h"
#include "pc/virtual/fault_injecting_dos.h"

namespace pc {

// Milliseconds since midnight; starts at 10:00:00.00 unless set.
class VirtualClock : public Clock {
 public:
  TimeOfDay Now() override;
  void Delay(int milliseconds) override;

  void SetTime(int hour, int minute, int second, int hundredths = 0);
  void Advance(std::int64_t milliseconds) { now_ += milliseconds; }
  std::int64_t Milliseconds() const { return now_; }

 private:
  std::int64_t now_ = 10LL * 3600 * 1000;
};

// Thrown by the keyboard when the program waits for a key that the script
// no longer holds (after two idle virtual hours): the test has nothing more to say.
struct KeyScriptExhausted {};

class VirtualKeyboard : public Keyboard {
 public:
  // How far the clock moves when the program finds no key waiting.
  static constexpr int kIdleStepMs = 10;

  explicit VirtualKeyboard(VirtualClock& clock) : clock_(clock) {}

  bool KeyPressed() override;
  std::uint8_t ReadKey() override;
  bool InsertActive() override { return insertActive_; }
  void SetInsertActive(bool active) override { insertActive_ = active; }
  void DisableBreakCheck() override { breakCheckOff_ = true; }
  // Moves the clock on to the next scripted key, or by the timeout when
  // that comes first; never sleeps. Waiting without limit for a key the
  // script no longer holds throws KeyScriptExhausted.
  void AwaitKey(int timeoutMs) override;

  // Key scripts. Names are separated by blanks: "Ctrl-K B", "F3", "Alt-E",
  // "Up", "Shift-F3", "Enter", "Space"; a single character stands for itself.
  // Keys are available now, or from a virtual time in milliseconds.
  void Press(std::string_view keyNames);
  void PressAt(std::int64_t atMs, std::string_view keyNames);
  // Each byte of the PC text as a plain key.
  void Type(std::string_view pcText);
  void TypeAt(std::int64_t atMs, std::string_view pcText);
  void PushBytes(std::int64_t atMs, const std::vector<std::uint8_t>& bytes);

  std::size_t BytesLeft() const { return script_.size(); }
  bool BreakCheckOff() const { return breakCheckOff_; }

 private:
  struct ScriptedByte {
    std::int64_t atMs;
    std::uint8_t byte;
  };
  // Notes the idle time; throws once the program has idled past the limit
  // with nothing left in the script.
  void NoteIdle();

  VirtualClock& clock_;
  std::deque<ScriptedByte> script_;
  std::int64_t idleSinceMs_ = -1;
  bool insertActive_ = true;
  bool breakCheckOff_ = false;
};

// The BIOS bytes of one key name ("Ctrl-K", "F3", "a"); empty when unknown.
std::vector<std::uint8_t> KeyBytes(std::string_view keyName);

struct Tone {
  int frequency;
  std::int64_t startMs;
  std::int64_t durationMs;  // -1 while still sounding
};

class VirtualSpeaker : public Speaker {
 public:
  explicit VirtualSpeaker(VirtualClock& clock) : clock_(clock) {}
  void Sound(int frequency) override;
  void NoSound() override;
  const std::vector<Tone>& Tones() const { return tones_; }

 private:
  VirtualClock& clock_;
  std::vector<Tone> tones_;
};

// How a program run ended.
struct ProgramEnded {
  enum class Kind { kExit, kReboot, kSignal } kind;
  int exitCode;  // the signal's number for kSignal
};

class VirtualMachine : public Machine {
 public:
  void ConsoleWrite(std::string_view text) override { console_ += text; }
  [[noreturn]] void Exit(int code) override;
  // The restart notice goes to the console text, as on a host without a
  // reboot command.
  [[noreturn]] void WarmReboot(std::string_view restartNotice) override;
  std::optional<std::string> Setting(std::string_view name) override;
  // Signals are only recorded: held now, and how many holds began.
  void HoldSignals() override {
    if (signalHoldDepth_++ == 0) ++signalHolds_;
  }
  void ReleaseSignals() override {
    if (signalHoldDepth_ > 0) --signalHoldDepth_;
  }
  bool SignalsHeld() const { return signalHoldDepth_ > 0; }
  void ErrorWrite(std::string_view text) override { errors_ += text; }
  const std::string& Errors() const { return errors_; }
  void ClearErrors() { errors_.clear(); }

  // End requests: RequestEnd makes one (a signal's number) that arrives
  // once `when` first says so (at once without it), so a test can let it
  // come in the middle of a long command. It is answered only while
  // requests are taken; EndAsRequested throws ProgramEnded of kind kSignal.
  void TakeEndRequests(bool take) override { takingEnds_ = take; }
  bool TakingEndRequests() const { return takingEnds_; }
  int EndRequest() override;
  [[noreturn]] void EndAsRequested(std::string_view report) override;
  void RequestEnd(int signal, std::function<bool()> when = {}) {
    endSignal_ = signal;
    endArrived_ = !when;
    endWhen_ = std::move(when);
  }
  int SignalHolds() const { return signalHolds_; }

  void SetSetting(std::string name, std::string value) { settings_[std::move(name)] = std::move(value); }
  // Called as the program ends (exit or reboot), as a process's end is
  // where the host lets go of what it held.
  void OnProgramEnd(std::function<void()> ending) { programEnding_ = std::move(ending); }
  const std::string& Console() const { return console_; }
  int Reboots() const { return reboots_; }

 private:
  std::string console_;
  std::string errors_;
  bool takingEnds_ = false;
  int endSignal_ = 0;
  bool endArrived_ = false;
  std::function<bool()> endWhen_;
  std::map<std::string, std::string, std::less<>> settings_;
  int reboots_ = 0;
  int signalHoldDepth_ = 0;
  int signalHolds_ = 0;
  std::function<void()> programEnding_;
};

class VirtualVideo : public Video {
 public:
  void WaitRetrace() override { ++retraceWaits_; }
  void ShowScreenAsFound() override { ++screenAsFoundShown_; }
  bool ScreenVisible() const override {
    return hiddenClock_ == nullptr || hiddenClock_->Milliseconds() < hiddenFromMs_ ||
           hiddenClock_->Milliseconds() >= hiddenToMs_;
  }
  int RetraceWaits() const { return retraceWaits_; }
  int ScreenAsFoundShown() const { return screenAsFoundShown_; }
  // Out of sight from fromMs to toMs of the clock, as a host terminal made
  // too small for the screen and then large enough again.
  void HideScreenBetween(const VirtualClock& clock, std::int64_t fromMs, std::int64_t toMs) {
    hiddenClock_ = &clock;
    hiddenFromMs_ = fromMs;
    hiddenToMs_ = toMs;
  }

 private:
  const VirtualClock* hiddenClock_ = nullptr;
  std::int64_t hiddenFromMs_ = 0;
  std::int64_t hiddenToMs_ = 0;
  int retraceWaits_ = 0;
  int screenAsFoundShown_ = 0;
};

class VirtualPc {
 public:
  VirtualPc();
  // A second PC on the drive of another, as a second run of the program on
  // one drive: its own DOS (its own handles and locks), keyboard, screen and
  // clock. The drive is the other's, which must outlive this one.
  struct SameDriveAs {
    const VirtualPc& other;
  };
  explicit VirtualPc(SameDriveAs drive);
  ~VirtualPc();
  VirtualPc(const VirtualPc&) = delete;
  VirtualPc& operator=(const VirtualPc&) = delete;

  Pc& pc() { return pc_; }
  const std::filesystem::path& Root() const { return root_; }

  HostDos& hostDos() { return *hostDos_; }
  FaultInjectingDos& faults() { return *faults_; }
  VirtualClock clock;
  VirtualKeyboard keyboard{clock};
  VirtualVideo video;
  VirtualSpeaker speaker{clock};
  VirtualMachine machine;

  // Drive helpers: names are host paths relative to the root ("BOOTFLIP/CONFIG.1").
  void WriteFile(const std::string& relativePath, std::string_view content);
  std::string ReadFile(const std::string& relativePath) const;
  bool FileExists(const std::string& relativePath) const;
  void BuildDrive(const std::vector<std::pair<std::string, std::string>>& files);

  // Screen helpers: a row's characters as PC bytes or UTF-8, from column
  // first to last (1-80); the attributes of cells; the cursor.
  std::string RowText(int row, int first = 1, int last = kScreenColumns) const;
  std::string RowUtf8(int row, int first = 1, int last = kScreenColumns) const;
  std::vector<std::uint8_t> Attributes(int row, int first, int last) const;
  std::string ScreenDump() const;  // all 25 rows as UTF-8, one per line

 private:
  std::filesystem::path root_;
  bool ownsRoot_ = true;  // the drive goes with this PC
  std::unique_ptr<HostDos> hostDos_;
  std::unique_ptr<FaultInjectingDos> faults_;
  Pc pc_;
};

}  // namespace pc
