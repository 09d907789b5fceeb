/*
 * Runs a program against a simulated PC in which time is a plain number. The keyboard and speaker
 * share one clock: polling for or awaiting a key moves it on, and the speaker reads it to time its
 * tones, so hours of program time pass without sleeping. Program end is an exception that unwinds
 * to whoever started the run. The PC object ties these devices to a drive in a real temporary
 * folder, reached through a fault-injecting layer over the host file services.
 */
#include "pc/virtual/virtual_pc.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "pc/charset.h"
#include "pc/names/key_names.h"

namespace pc {

namespace {

constexpr std::int64_t kMsPerDay = 24LL * 3600 * 1000;
// Longer than any wait the program makes by itself (the longest countdown is 30 minutes).
constexpr std::int64_t kIdleLimitMs = 2LL * 3600 * 1000;

std::filesystem::path MakeTempRoot() {
  // mkdtemp replaces the six X's inside this buffer, so after the call the string holds the real
  // folder name and can be returned as it is.
  std::string pattern = (std::filesystem::temp_directory_path() / "bootflip-drive-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary drive");
  return pattern;
}

}  // namespace

// --- clock -----------------------------------------------------------------

TimeOfDay VirtualClock::Now() {
  // The count runs on past midnight and only the reading wraps: 86,461,230 ms leaves 61,230, which
  // reads as 00:01:01.23.
  std::int64_t ms = now_ % kMsPerDay;
  TimeOfDay t;
  t.hour = static_cast<std::uint8_t>(ms / 3600000);
  t.minute = static_cast<std::uint8_t>(ms / 60000 % 60);
  t.second = static_cast<std::uint8_t>(ms / 1000 % 60);
  t.hundredths = static_cast<std::uint8_t>(ms / 10 % 100);
  return t;
}

void VirtualClock::Delay(int milliseconds) {
  if (milliseconds > 0) now_ += milliseconds;
}

// Sets the absolute count, so keys already scripted keep their own times. 23:59:59.50 becomes
// 86,399,500.
void VirtualClock::SetTime(int hour, int minute, int second, int hundredths) {
  now_ = ((hour * 60LL + minute) * 60 + second) * 1000 + hundredths * 10LL;
}

// --- keyboard --------------------------------------------------------------

std::vector<std::uint8_t> KeyBytes(std::string_view name) {
  std::optional<Key> key = KeyFromName(name);
  return key ? KeyBytesOf(*key) : std::vector<std::uint8_t>{};
}

// An idle stretch begins at the first fruitless look and lasts until a key is found or read, which
// sets the mark back to -1. While keys remain in the script the limit is not applied, so a key
// scripted many hours ahead is still reached.
void VirtualKeyboard::NoteIdle() {
  if (idleSinceMs_ < 0) idleSinceMs_ = clock_.Milliseconds();
  if (script_.empty() && clock_.Milliseconds() - idleSinceMs_ > kIdleLimitMs) throw KeyScriptExhausted{};
}

bool VirtualKeyboard::KeyPressed() {
  if (!script_.empty() && script_.front().atMs <= clock_.Milliseconds()) {
    idleSinceMs_ = -1;
    return true;
  }
  NoteIdle();
  // A polling loop would spin forever on a clock that stood still. With a key due 25 ms ahead,
  // three polls fail and the fourth, at 30 ms, finds it.
  clock_.Advance(kIdleStepMs);
  return false;
}

void VirtualKeyboard::AwaitKey(int timeoutMs) {
  std::int64_t now = clock_.Milliseconds();
  if (!script_.empty() && script_.front().atMs <= now) return;
  NoteIdle();
  // Past this line an unlimited wait has a scripted key to aim for, so front() below is valid.
  if (script_.empty() && timeoutMs < 0) throw KeyScriptExhausted{};
  std::int64_t until = timeoutMs < 0 ? script_.front().atMs : now + timeoutMs;
  // The earlier of timeout and key wins: at 1000 with a timeout of 500 and a key at 1200, the
  // clock moves 200.
  if (!script_.empty() && script_.front().atMs < until) until = script_.front().atMs;
  clock_.Advance(until - now);
}

std::uint8_t VirtualKeyboard::ReadKey() {
  if (script_.empty()) throw KeyScriptExhausted{};
  ScriptedByte next = script_.front();
  script_.pop_front();
  // A blocking read jumps straight to the key's time; a key already due leaves the clock alone.
  if (next.atMs > clock_.Milliseconds()) clock_.Advance(next.atMs - clock_.Milliseconds());
  idleSinceMs_ = -1;
  return next.byte;
}

void VirtualKeyboard::Press(std::string_view keyNames) { PressAt(clock_.Milliseconds(), keyNames); }

void VirtualKeyboard::PressAt(std::int64_t atMs, std::string_view keyNames) {
  std::istringstream names{std::string(keyNames)};
  std::string name;
  while (names >> name) {
    std::vector<std::uint8_t> bytes = KeyBytes(name);
    // Names ahead of the unknown one are already in the script when this throws.
    if (bytes.empty()) throw std::invalid_argument("unknown key name: " + name);
    PushBytes(atMs, bytes);
  }
}

void VirtualKeyboard::Type(std::string_view pcText) { TypeAt(clock_.Milliseconds(), pcText); }

void VirtualKeyboard::TypeAt(std::int64_t atMs, std::string_view pcText) {
  for (char c : pcText) PushBytes(atMs, {static_cast<std::uint8_t>(c)});
}

// Keeps the script in time order, which is why the readers need to look only at its front. All
// bytes of one key get the same time, so once the first is available the rest are too.
void VirtualKeyboard::PushBytes(std::int64_t atMs, const std::vector<std::uint8_t>& bytes) {
  // A key never becomes available before the keys scripted ahead of it.
  if (!script_.empty() && script_.back().atMs > atMs) atMs = script_.back().atMs;
  for (std::uint8_t b : bytes) script_.push_back({atMs, b});
}

// --- speaker, machine -------------------------------------------------------

void VirtualSpeaker::Sound(int frequency) {
  // Closes the tone still sounding, so at most the last entry has a duration of -1.
  NoSound();
  tones_.push_back({frequency, clock_.Milliseconds(), -1});
}

void VirtualSpeaker::NoSound() {
  if (!tones_.empty() && tones_.back().durationMs < 0)
    tones_.back().durationMs = clock_.Milliseconds() - tones_.back().startMs;
}

void VirtualMachine::Exit(int code) {
  // The hook runs before the throw, while the program's own objects still exist.
  if (programEnding_) programEnding_();
  throw ProgramEnded{ProgramEnded::Kind::kExit, code};
}

int VirtualMachine::EndRequest() {
  if (endSignal_ == 0) return 0;
  // Arrival is latched: the condition is asked until it first holds, then no more. It is asked
  // even while requests are not taken, so a request arriving then is kept and answered once they
  // are.
  if (!endArrived_) endArrived_ = endWhen_();
  return takingEnds_ && endArrived_ ? endSignal_ : 0;
}

// The program-end hook is not called on this path, unlike Exit and WarmReboot.
void VirtualMachine::EndAsRequested(std::string_view report) {
  errors_ += report;
  throw ProgramEnded{ProgramEnded::Kind::kSignal, endSignal_};
}

void VirtualMachine::WarmReboot(std::string_view restartNotice) {
  if (programEnding_) programEnding_();
  ++reboots_;
  if (!restartNotice.empty()) console_ += std::string(restartNotice) + "\n";
  throw ProgramEnded{ProgramEnded::Kind::kReboot, kRestartExitStatus};
}

std::optional<std::string> VirtualMachine::Setting(std::string_view name) {
  // The map's transparent comparison lets the view be looked up without building a string. A
  // setting stored as empty text is still found, distinct from one never set.
  auto at = settings_.find(name);
  if (at == settings_.end()) return std::nullopt;
  return at->second;
}

// --- the PC ---------------------------------------------------------------

VirtualPc::VirtualPc()
    : root_(MakeTempRoot()),
      hostDos_(std::make_unique<HostDos>(HostDosOptions{root_, std::nullopt})),
      faults_(std::make_unique<FaultInjectingDos>(*hostDos_)),
      pc_{*faults_, clock, keyboard, video, speaker, machine} {
  // The hook captures this, which holds because the class cannot be copied.
  machine.OnProgramEnd([this] { hostDos_->UnlockAll(); });
}

VirtualPc::VirtualPc(SameDriveAs drive)
    : root_(drive.other.root_),
      ownsRoot_(false),
      hostDos_(std::make_unique<HostDos>(HostDosOptions{root_, std::nullopt})),
      faults_(std::make_unique<FaultInjectingDos>(*hostDos_)),
      pc_{*faults_, clock, keyboard, video, speaker, machine} {
  // Releases only this PC's locks; the other PC on the drive has its own HostDos.
  machine.OnProgramEnd([this] { hostDos_->UnlockAll(); });
}

VirtualPc::~VirtualPc() {
  // The fault layer was built over hostDos_, so it goes first, and both go before the folder they
  // work on.
  faults_.reset();
  hostDos_.reset();
  if (!ownsRoot_) return;
  std::error_code ignored;
  // A run may leave folders without owner rights. The root needs them back before the walk can
  // open it.
  std::filesystem::permissions(root_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  // Stepped with an error code: a destructor must not throw.
  std::error_code walk;
  // Each folder gets its rights back in the loop body, before increment tries to descend into it.
  for (std::filesystem::recursive_directory_iterator entry(root_, walk), end; !walk && entry != end;
       entry.increment(walk))
    std::filesystem::permissions(entry->path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(root_, ignored);
}

void VirtualPc::WriteFile(const std::string& relativePath, std::string_view content) {
  std::filesystem::path path = root_ / relativePath;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  // One check covers a failed open as well, since writing to an unopened stream leaves it failed.
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string VirtualPc::ReadFile(const std::string& relativePath) const {
  std::ifstream in(root_ / relativePath, std::ios::binary);
  if (!in) throw std::runtime_error("no file " + relativePath);
  std::ostringstream content;
  // An empty file sets the fail bit on content, but str() still returns the empty text wanted.
  content << in.rdbuf();
  return content.str();
}

bool VirtualPc::FileExists(const std::string& relativePath) const {
  return std::filesystem::exists(root_ / relativePath);
}

void VirtualPc::BuildDrive(const std::vector<std::pair<std::string, std::string>>& files) {
  for (const auto& [name, content] : files) WriteFile(name, content);
}

// Both ends are included, counting from 1; first beyond last gives an empty string.
std::string VirtualPc::RowText(int row, int first, int last) const {
  std::string text;
  for (int column = first; column <= last; ++column)
    text += static_cast<char>(video.At(column, row).character);
  return text;
}

std::string VirtualPc::RowUtf8(int row, int first, int last) const {
  return PcToUtf8(RowText(row, first, last));
}

std::vector<std::uint8_t> VirtualPc::Attributes(int row, int first, int last) const {
  std::vector<std::uint8_t> attributes;
  for (int column = first; column <= last; ++column) attributes.push_back(video.At(column, row).attribute);
  return attributes;
}

std::string VirtualPc::ScreenDump() const {
  std::string dump;
  for (int row = 1; row <= kScreenRows; ++row) dump += RowUtf8(row) + "\n";
  return dump;
}

}  // namespace pc
