// A save failed at every single DOS call it makes, in turn, with the backup
// made as a second name of the old file and, on a drive without links, as
// a copy; and aborted with Ctrl-U during each block: whatever happens, the
// file holds its old or its new text whole, the backup its old self or the
// old text, no scratch file is left, and a text that did not reach the disk
// stays modified.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "../store/store_fixture.h"
#include "editor/io/text_saving.h"
#include "editor/io/typeahead.h"
#include "editor/store/window_list.h"
#include "editor_rig.h"
#include "files_fixture.h"

namespace editor {
namespace {

constexpr char kOldText[] = "old";
constexpr char kOlderText[] = "older backup\r\n\x1a";

// The new text: some 13 KB, seven blocks of 2 KB.
std::vector<std::string> NewLines() {
  std::vector<std::string> lines;
  for (int i = 0; i < 600; ++i) lines.push_back("DEVICE=C:\\NEW" + std::to_string(i));
  lines.emplace_back();
  return lines;
}

// The 600 lines each with its CR LF (the empty last line adds nothing), then Ctrl-Z.
std::string NewBytes() {
  std::string bytes;
  for (const std::string& line : NewLines()) {
    if (!line.empty()) bytes += line + "\r\n";
  }
  return bytes + "\x1a";
}

std::string OldBytes() {
  std::string bytes;
  for (int i = 0; i < 300; ++i) bytes += std::string(kOldText) + " line " + std::to_string(i) + "\r\n";
  return bytes;
}

// An editor on a fresh virtual PC whose only window shows the new text of
// C:\CONFIG.SYS, modified; on disk the old CONFIG.SYS and an older backup.
struct SaveRig : support::EditorRig {
  explicit SaveRig(bool backupByCopy = false) {
    // A drive without links: the backup is a copy.
    if (backupByCopy)
      vpc.faults().FailOnName(pc::DosCall::kLink, "C:\\CONFIG.BAK.~BF1",
                              {pc::DosFault::Kind::kCode, pc::kDosInvalidFunction, 0, 0});
    editor.store.reporter = [this](int n) { messages.push_back(n); };
    EditWindow* w = OpenOnlyWindow(editor.store, 2, 24, "C:\\CONFIG.SYS");
    testing::FillText(editor.store, *w, NewLines());
    w->modified = true;
    vpc.WriteFile("CONFIG.SYS", OldBytes());
    vpc.WriteFile("CONFIG.BAK", kOlderText);
  }
  void Save() {
    openedBefore = Opened();
    closedBefore = vpc.faults().CallCount(pc::DosCall::kClose);
    WriteText(editor, "C:\\CONFIG.SYS", false);
  }
  int Opened() { return vpc.faults().CallCount(pc::DosCall::kOpen) + vpc.faults().CallCount(pc::DosCall::kCreate); }
  // Opens and creates the save made that were not closed again (a failed
  // open or create counts, though it left no handle).
  int LeftOpen() { return Opened() - openedBefore - (vpc.faults().CallCount(pc::DosCall::kClose) - closedBefore); }
  std::optional<std::string> File(const std::string& name) {
    if (!vpc.FileExists(name)) return std::nullopt;
    return vpc.ReadFile(name);
  }

  std::vector<int> messages;
  int openedBefore = 0;
  int closedBefore = 0;
};

// What every run must leave, whatever failed; failedOpens: the open or
// create the run made fail.
void CheckOldOrNew(SaveRig& rig, int failedOpens = 0) {
  EXPECT_EQ(rig.LeftOpen(), failedOpens) << "a file was left open";
  const std::optional<std::string> file = rig.File("CONFIG.SYS");
  const std::optional<std::string> backup = rig.File("CONFIG.BAK");
  ASSERT_TRUE(file.has_value()) << "the file went missing";
  const bool isNew = *file == NewBytes();
  EXPECT_TRUE(isNew || *file == OldBytes()) << "the file is cut short or mixed";
  ASSERT_TRUE(backup.has_value()) << "the backup went missing";
  EXPECT_TRUE(*backup == kOlderText || *backup == OldBytes()) << "the backup is neither the old backup nor the old text";
  if (isNew) {
    EXPECT_TRUE(*backup == OldBytes()) << "a new file whose backup is not the old text";
  }
  EXPECT_EQ(testing::FilesBelow(rig.vpc.Root()).size(), 2u) << "a temporary file is left";
  // The text is marked saved exactly when it reached the disk; a failure
  // was reported.
  EXPECT_EQ(rig.editor.store.currentWindow->modified, !isNew);
  EXPECT_EQ(rig.editor.store.errorFlag, !isNew);
  if (!isNew) {
    EXPECT_TRUE(!rig.messages.empty() || rig.editor.keyboard.abortFlag) << "a failure without a message";
  }
}

TEST(SaveFaultSweep, TheTextIsTheOneThatReachesTheDisk) {
  SaveRig good;
  good.Save();
  ASSERT_FALSE(good.editor.store.errorFlag);
  EXPECT_TRUE(good.File("CONFIG.SYS") == NewBytes());
  EXPECT_TRUE(good.File("CONFIG.BAK") == OldBytes());
  CheckOldOrNew(good);
}

struct Sweep {
  pc::DosCall call;
  pc::DosFault fault;
  const char* what;
  bool backupByCopy = false;
};


class SaveFault : public ::testing::TestWithParam<Sweep> {};

TEST_P(SaveFault, EveryCallFailedInTurn) {
  const Sweep& c = GetParam();
  int calls = 0;
  {
    SaveRig good(c.backupByCopy);
    const int before = good.vpc.faults().CallCount(c.call);
    good.Save();
    calls = good.vpc.faults().CallCount(c.call) - before;
  }
  ASSERT_GT(calls, 0);  // erases included: a save looks for leftovers to remove
  for (int n = 1; n <= calls; ++n) {
    SCOPED_TRACE(std::string(c.what) + " number " + std::to_string(n));
    SaveRig rig(c.backupByCopy);
    rig.vpc.faults().FailNth(c.call, n, c.fault);
    rig.Save();
    CheckOldOrNew(rig, c.call == pc::DosCall::kOpen || c.call == pc::DosCall::kCreate ? 1 : 0);
  }
}

pc::DosFault Code() { return {}; }
pc::DosFault Critical() { return {pc::DosFault::Kind::kCritical, pc::kDosAccessDenied, pc::kCriticalNotReady, 0}; }
pc::DosFault ShortWrite() { return {pc::DosFault::Kind::kShortWrite, 0, 0, 10}; }

// Every call of the save with the backup linked, and again with it copied
// (which reads and sets a stamp besides).
std::vector<Sweep> EveryCallBothWays() {
  const std::vector<Sweep> calls = {
      {pc::DosCall::kOpen, Code(), "open"},           {pc::DosCall::kOpen, Critical(), "open, critical"},
      {pc::DosCall::kCreate, Code(), "create"},       {pc::DosCall::kCreate, Critical(), "create, critical"},
      {pc::DosCall::kWrite, Code(), "write"},         {pc::DosCall::kWrite, ShortWrite(), "write, disk full"},
      {pc::DosCall::kWrite, Critical(), "write, critical"},
      {pc::DosCall::kCommit, Code(), "commit"},       {pc::DosCall::kCommit, Critical(), "commit, critical"},
      {pc::DosCall::kClose, Code(), "close"},         {pc::DosCall::kClose, Critical(), "close, critical"},
      {pc::DosCall::kErase, Code(), "erase"},         {pc::DosCall::kRename, Code(), "rename"},
      {pc::DosCall::kRename, Critical(), "rename, critical"}};
  std::vector<Sweep> sweeps = calls;
  sweeps.push_back({pc::DosCall::kLink, Code(), "link"});
  sweeps.push_back({pc::DosCall::kLink, Critical(), "link, critical"});
  for (Sweep copied : calls) {
    copied.backupByCopy = true;
    sweeps.push_back(copied);
  }
  sweeps.push_back({pc::DosCall::kRead, Code(), "read", true});
  sweeps.push_back({pc::DosCall::kRead, Critical(), "read, critical", true});
  sweeps.push_back({pc::DosCall::kSetStamp, Code(), "stamp", true});
  return sweeps;
}

void PrintTo(const Sweep& c, std::ostream* out) { *out << c.what << (c.backupByCopy ? ", backup copied" : ""); }

INSTANTIATE_TEST_SUITE_P(EveryCall, SaveFault, ::testing::ValuesIn(EveryCallBothWays()));

// After a failure the scratch file is erased: when that fails too, it
// stays, the file and its backup still untouched, and the next save
// removes it.
TEST(SaveFaultSweep, TheTemporaryFileIsErasedAfterAFailure) {
  for (bool eraseFails : {false, true}) {
    SCOPED_TRACE(eraseFails ? "the erase fails" : "the erase works");
    SaveRig rig;
    rig.vpc.faults().FailNth(pc::DosCall::kWrite, 3, {});
    if (eraseFails) rig.vpc.faults().FailOnName(pc::DosCall::kErase, "C:\\CONFIG.SYS.~BF1", {});
    rig.Save();
    EXPECT_EQ(rig.vpc.FileExists("CONFIG.SYS.~BF1"), eraseFails);
    EXPECT_TRUE(rig.File("CONFIG.SYS") == OldBytes());
    EXPECT_TRUE(rig.File("CONFIG.BAK") == kOlderText);
    EXPECT_TRUE(rig.editor.store.currentWindow->modified);
    EXPECT_EQ(rig.messages, std::vector<int>{pc::kDosAccessDenied});

    rig.vpc.faults().ClearFaults();
    rig.messages.clear();
    rig.editor.store.errorFlag = false;
    rig.Save();
    CheckOldOrNew(rig);
    EXPECT_TRUE(rig.File("CONFIG.SYS") == NewBytes());
  }
}

TEST(SaveAbort, CtrlUDuringEachBlockLeavesTheOldFile) {
  // The keyboard is polled every kLinesPerPoll lines, and each poll that
  // finds no key moves the virtual clock on by one idle step: a key due at
  // step k arrives at poll k of the write, kLinesPerPoll * k lines into it.
  const int linesPerBlock = kFileBufferSize / static_cast<int>(NewLines()[300].size() + 2);
  for (int block = 0; block * linesPerBlock < 600; ++block) {
    SCOPED_TRACE("block " + std::to_string(block));
    SaveRig rig;
    const int line = std::min(block * linesPerBlock + linesPerBlock / 2, 595);
    rig.vpc.keyboard.PressAt(rig.vpc.clock.Milliseconds() + pc::VirtualKeyboard::kIdleStepMs * (line / kLinesPerPoll),
                             "Ctrl-U Esc");
    rig.Save();
    EXPECT_TRUE(rig.editor.keyboard.abortFlag);
    EXPECT_TRUE(rig.File("CONFIG.SYS") == OldBytes()) << "the file changed";
    EXPECT_TRUE(rig.File("CONFIG.BAK") == kOlderText) << "the backup changed";
    CheckOldOrNew(rig);
  }
}

}  // namespace
}  // namespace editor
