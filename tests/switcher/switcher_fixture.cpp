/*
 * Builds the drives, menu lists and key scripts that switcher tests start from, and reads back
 * what a run left behind. Drive and keys have to be in place before the program is run, since that
 * call comes back only when the run has ended. The screen sampler sits between program and
 * keyboard and records the screen at chosen moments.
 */
#include "switcher_fixture.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "switcher/menu_file_io.h"
#include "switcher/program.h"

namespace switcher::testing {

ConfigMenu ThreeConfigs() {
  ConfigMenu list;
  list.count = 3;
  list.current = 1;
  list.Entry(1) = {"Standard DOS with EMM386", "STD"};
  list.Entry(2) = {"Games: no EMS, mouse driver", "GAM"};
  list.Entry(3) = {"Network client", "NET"};
  return list;
}

std::string MenuBytes(const ConfigMenu& list) {
  MenuRecord record = EncodeMenuRecord(list, list.current);
  return std::string(record.begin(), record.end());
}

std::string JournalBytes(const SwitchJournal& journal) {
  JournalRecord record = EncodeJournal(journal);
  return std::string(record.begin(), record.end());
}

std::string StoredContent(const std::string& name) {
  return "REM " + name + "\r\nFILES=30\r\nBUFFERS=20\r\nREM end of " + name + "\r\n";
}

// Counts from 09:00 UTC on a fixed day, so 21 gives 09:21.
void SetFileTime(pc::VirtualPc& vpc, const std::string& relativePath, int minutesAfterBase) {
  using namespace std::chrono;
  sys_seconds base{sys_days{year{2024} / 3 / 14}};
  auto at = base + hours{9} + minutes{minutesAfterBase};
  std::filesystem::last_write_time(vpc.Root() / relativePath, file_clock::from_sys(at));
}

std::optional<FileStamp> StampOf(pc::VirtualPc& vpc, const std::string& dosName) {
  FileStamp stamp;
  if (ReadFileStamp(vpc.hostDos(), dosName, stamp) != StampRead::kRead) return std::nullopt;
  return stamp;
}

// Each stored file gets its own minute: for entry 2, GAM, CONFIG.GAM is at 20 and AUTOEXEC.GAM at
// 21. The live pair repeats the content and minutes of list.current, which must therefore name an
// entry of the list. Times are set after writing, because a write changes them.
void BuildThreeConfigDrive(pc::VirtualPc& vpc, const ConfigMenu& list) {
  vpc.WriteFile("BOOTFLIP/BootFlip.MNU", MenuBytes(list));
  for (int n = 1; n <= list.count; ++n) {
    for (std::string stem : {"CONFIG.", "AUTOEXEC."}) {
      std::string name = stem + list.Entry(n).extension;
      vpc.WriteFile("BOOTFLIP/" + name, StoredContent(name));
      SetFileTime(vpc, "BOOTFLIP/" + name, 10 * n + (stem == "CONFIG." ? 0 : 1));
    }
  }
  const std::string installed = list.Entry(list.current).extension;
  vpc.WriteFile("CONFIG.SYS", StoredContent("CONFIG." + installed));
  vpc.WriteFile("AUTOEXEC.BAT", StoredContent("AUTOEXEC." + installed));
  SetFileTime(vpc, "CONFIG.SYS", 10 * list.current);
  SetFileTime(vpc, "AUTOEXEC.BAT", 10 * list.current + 1);
}

std::optional<ConfigMenu> MenuOnDrive(pc::VirtualPc& vpc, const std::string& relativePath) {
  if (!vpc.FileExists(relativePath)) return std::nullopt;
  return DecodeMenuRecord(vpc.ReadFile(relativePath));
}

// Three keys 1000 ms apart, from a clock at 5000, fall at 6000, 7000 and 8000.
void PressApart(pc::VirtualPc& vpc, const std::vector<std::string>& keys, int spacedMs) {
  std::int64_t at = vpc.clock.Milliseconds();
  for (const std::string& key : keys) {
    at += spacedMs;
    vpc.keyboard.PressAt(at, key);
  }
}

RunEnd RunProgram(pc::VirtualPc& vpc, const std::vector<std::string>& parameters) {
  return RunUntilEnd([&] { RunBootFlip(vpc.pc(), parameters); });
}

int Beeps(pc::VirtualPc& vpc) { return static_cast<int>(vpc.speaker.Tones().size()); }

std::string ReadHostFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace switcher::testing

namespace switcher::testing {

bool ScreenSampler::KeyPressed() {
  // Each requested moment gets its own sample, so seen[i] belongs to at_[i]: with moments 100 and
  // 250 and a first poll at 300, both are taken at once. The moments must ascend, as a later one
  // waits for those before it. Sampling precedes the keyboard query, so it shows the screen before
  // the program acts on a key.
  while (next_ < at_.size() && vpc_.clock.Milliseconds() >= at_[next_]) {
    ScreenSample sample;
    for (int row = 1; row <= pc::kScreenRows; ++row) {
      sample.rows.push_back(vpc_.RowText(row));
      sample.attributes.push_back(vpc_.Attributes(row, 1, pc::kScreenColumns));
    }
    sample.cursorColumn = vpc_.video.CursorColumn();
    sample.cursorRow = vpc_.video.CursorRow();
    sample.cursorHidden = vpc_.video.CursorHidden();
    sample.barAttribute = vpc_.Attributes(8, 11, 11)[0];
    seen.push_back(sample);
    ++next_;
  }
  return vpc_.keyboard.KeyPressed();
}

}  // namespace switcher::testing
