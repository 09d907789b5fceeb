// Saving a text to its file: the backup name, the old file becoming the
// backup, files that are their own backup, read-only files, devices.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "editor/io/backup_name.h"
#include "editor/io/file_writing.h"
#include "files_fixture.h"

namespace editor {
namespace {

using testing::FilesTest;

// Only the last dot of the file's own name starts an extension: X.Y.Z gives up just its .Z, and
// the dot of DOS.V5 is passed over, so README gains .BAK. A name counts as its own backup in
// either case of letters, though its extension comes back as upper-case BAK. That is why
// c:\notes.bak differs from its backup name as a string and is still its own.
TEST(BackupName, TakesTheExtensionsPlace) {
  struct Case {
    const char* name;
    const char* backup;
    bool own;
  };
  const Case cases[] = {
      {"C:\\CONFIG.SYS", "C:\\CONFIG.BAK", false},   {"C:\\DOS.V5\\README", "C:\\DOS.V5\\README.BAK", false},
      {"X.Y.Z", "X.Y.BAK", false},                   {"C:\\NOTES.BAK", "C:\\NOTES.BAK", true},
      {"c:\\notes.bak", "c:\\notes.BAK", true},      {"C:\\AUTOEXEC.", "C:\\AUTOEXEC.BAK", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BackupName(c.name), c.backup) << c.name;
    EXPECT_EQ(IsBackupName(c.name), c.own) << c.name;
  }
}

class Saving : public FilesTest {
 protected:
  WriteResult Save(const std::string& name, const std::vector<std::string>& lines, pc::Dos* dos = nullptr) {
    SetText(lines);
    FileCalls calls{dos != nullptr ? *dos : io.dos, io.report};
    return WriteStretchToFile(calls, buffer, name, {{FirstLineOf(W()), 1, nullptr, 0}, LineEnd::kCrLf, true},
                              [] { return true; });
  }
};

TEST_F(Saving, TheOldFileBecomesTheBackup) {
  struct Case {
    const char* what;
    std::map<std::string, std::string> before;
    const char* name;
    std::map<std::string, std::string> after;
  };
  // The text NEW with an empty last line gives a single CR LF, as the empty line adds none of its
  // own, and then Ctrl-Z.
  const std::string saved = "NEW\r\n\x1a";
  const Case cases[] = {
      {"with an old backup",
       {{"CONFIG.SYS", "OLD\r\n"}, {"CONFIG.BAK", "OLDER\r\n"}},
       "C:\\CONFIG.SYS",
       {{"CONFIG.SYS", saved}, {"CONFIG.BAK", "OLD\r\n"}}},
      {"no extension, a dot in the folder",
       {{"DOS.V5/README", "OLD"}},
       "C:\\DOS.V5\\README",
       {{"DOS.V5/README", saved}, {"DOS.V5/README.BAK", "OLD"}}},
      {"a new file gets no backup", {}, "C:\\NEW.TXT", {{"NEW.TXT", saved}}},
      {"a file that is its own backup", {{"NOTES.BAK", "OLD"}}, "C:\\NOTES.BAK", {{"NOTES.BAK", saved}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts on an emptied drive and compares all of its files, so a leftover temporary
    // file or an unexpected backup fails it as well.
    std::filesystem::remove_all(vpc.Root());
    std::filesystem::create_directories(vpc.Root() / "DOS.V5");
    for (const auto& [file, content] : c.before) vpc.WriteFile(file, content);
    EXPECT_EQ(Save(c.name, {"NEW", ""}), WriteResult::kWritten);
    EXPECT_EQ(Drive(), c.after);
    EXPECT_TRUE(messages.empty());
  }
}

// Files named as the program's former scratch files are the user's; what a
// save of this file that was cut off left beside it is removed.
TEST_F(Saving, AUsersFilesWithScratchNamesSurviveAndLeftoversGo) {
  std::filesystem::create_directories(vpc.Root() / "DOCS");
  vpc.WriteFile("DOCS/NOTES.TXT", "OLD\r\n");
  vpc.WriteFile("DOCS/BOOTFLIP.TMP", "mine");
  vpc.WriteFile("DOCS/BOOTFLIP.$$$", "mine too");
  vpc.WriteFile("DOCS/NOTES.TXT.~BF1", "half of a new NOTES.TXT");
  vpc.WriteFile("DOCS/NOTES.BAK.~BF1", "half of a copy");
  EXPECT_EQ(Save("C:\\DOCS\\NOTES.TXT", {"NEW", ""}), WriteResult::kWritten);
  EXPECT_EQ(Drive(), (std::map<std::string, std::string>{{"DOCS/NOTES.TXT", "NEW\r\n\x1a"},
                                                         {"DOCS/NOTES.BAK", "OLD\r\n"},
                                                         {"DOCS/BOOTFLIP.TMP", "mine"},
                                                         {"DOCS/BOOTFLIP.$$$", "mine too"}}));
  EXPECT_TRUE(messages.empty());
}

TEST_F(Saving, TheHostFileKeepsItsOwnSpelling) {
  // A file written on the host in lower case is replaced, not renamed away.
  vpc.WriteFile("config.sys", "OLD\r\n");
  EXPECT_EQ(Save("C:\\CONFIG.SYS", {"NEW", ""}), WriteResult::kWritten);
  // The new text takes over the host's spelling config.sys, while the backup is spelled after the
  // name given to the save.
  EXPECT_EQ(Drive(), (std::map<std::string, std::string>{{"config.sys", "NEW\r\n\x1a"}, {"CONFIG.BAK", "OLD\r\n"}}));
}

TEST_F(Saving, AReadOnlyFileIsNeverReplaced) {
  vpc.WriteFile("CONFIG.SYS", "OLD\r\n");
  ReadOnly("CONFIG.SYS");
  // The snapshot holds names and contents, so the refused save may leave neither a backup nor a
  // temporary file.
  const auto before = Drive();
  EXPECT_EQ(Save("C:\\CONFIG.SYS", {"NEW"}), WriteResult::kFailed);
  EXPECT_EQ(messages, std::vector<int>{kMessageAccessDenied});
  EXPECT_EQ(Drive(), before);
}

TEST_F(Saving, AnOldBackupThatCannotGoStopsTheSaveBeforeTheFileIsTouched) {
  vpc.WriteFile("CONFIG.SYS", "OLD\r\n");
  vpc.WriteFile("CONFIG.BAK", "OLDER\r\n");
  ReadOnly("CONFIG.BAK");
  const auto before = Drive();
  EXPECT_EQ(Save("C:\\CONFIG.SYS", {"NEW"}), WriteResult::kFailed);
  // The message names the backup as the obstacle, unlike the plain access denied of a read-only
  // file.
  EXPECT_EQ(messages, std::vector<int>{kMessageCannotEraseBackup});
  EXPECT_EQ(Drive(), before);
}

// A save that fails says why: a folder where no new file can be made, or a
// disk too full for the new text or for the backup's copy.
TEST_F(Saving, AFailedSaveSaysWhetherTheFolderOrTheDiskStoodInTheWay) {
  const pc::DosFault denied{};
  const pc::DosFault full{pc::DosFault::Kind::kShortWrite, 0, 0, 3};
  const struct {
    const char* what;
    pc::DosCall call;
    int n;
    pc::DosFault fault;
    int message;
    bool noLinks;  // a drive without hard links: the backup is a copy
  } cases[] = {
      {"no new file in the folder", pc::DosCall::kCreate, 1, denied, kMessageFolderNotWritable, false},
      {"disk full at the first write", pc::DosCall::kWrite, 1, full, kMessageDiskFull, false},
      {"disk full while the backup is copied", pc::DosCall::kWrite, 2, full, kMessageDiskFull, true},
  };
  for (const auto& c : cases) {
    vpc.WriteFile("CONFIG.SYS", "OLD\r\n");
    const auto before = Drive();
    messages.clear();
    const pc::DosFault noLink{pc::DosFault::Kind::kCode, pc::kDosInvalidFunction};
    if (c.noLinks) vpc.faults().FailNth(pc::DosCall::kLink, 1, noLink);
    vpc.faults().FailNth(c.call, c.n, c.fault);
    EXPECT_EQ(Save("C:\\CONFIG.SYS", {"NEW"}), WriteResult::kFailed) << c.what;
    EXPECT_EQ(messages, std::vector<int>{c.message}) << c.what;
    EXPECT_EQ(Drive(), before) << c.what;
    vpc.faults().ClearFaults();
  }
}

// A file of several names is written in place (every name shows the new
// text): a full disk leaves it cut short, which the message says, and its
// backup holds the old text.
TEST_F(Saving, AFileOfSeveralNamesCutShortByAFullDiskSaysSo) {
  vpc.WriteFile("CONFIG.SYS", "OLD\r\n");
  std::filesystem::create_hard_link(vpc.Root() / "CONFIG.SYS", vpc.Root() / "OTHER.SYS");
  vpc.faults().FailNth(pc::DosCall::kWrite, 2, {pc::DosFault::Kind::kShortWrite, 0, 0, 3});  // after the backup's copy
  EXPECT_EQ(Save("C:\\CONFIG.SYS", {"NEW TEXT"}), WriteResult::kFailed);
  EXPECT_EQ(messages, std::vector<int>{kMessageDiskFullCutShort});
  EXPECT_EQ(vpc.ReadFile("CONFIG.BAK"), "OLD\r\n");
  EXPECT_NE(vpc.ReadFile("OTHER.SYS"), "OLD\r\n");
}

// The message of a write that failed waits for a key; by then the scratch
// file is gone, so a full disk has its room back and nothing is left
// should the program be killed while the message is shown.
TEST_F(Saving, AFailedWriteIsReportedOnceItsScratchFileIsGone) {
  const pc::DosFault full{pc::DosFault::Kind::kShortWrite, 0, 0, 3};
  for (const int failedWrite : {1, 2}) {
    SCOPED_TRACE(failedWrite);
    vpc.WriteFile("CONFIG.SYS", "OLD\r\n");
    const auto before = Drive();
    messages.clear();
    std::vector<std::map<std::string, std::string>> drivesAtReport;
    FileCalls calls{io.dos, [&](int number) {
                      io.report(number);
                      drivesAtReport.push_back(Drive());
                    }};
    SetText(std::vector<std::string>(5000, "DEVICE=C:\\DOS\\HIMEM.SYS"));  // more than one block to write
    vpc.faults().FailNth(pc::DosCall::kWrite, failedWrite, full);
    EXPECT_EQ(WriteStretchToFile(calls, buffer, "C:\\CONFIG.SYS",
                                 {{FirstLineOf(W()), 1, nullptr, 0}, LineEnd::kCrLf, true}, [] { return true; }),
              WriteResult::kFailed);
    EXPECT_EQ(messages, std::vector<int>{kMessageDiskFull});
    ASSERT_EQ(drivesAtReport.size(), 1u);
    EXPECT_EQ(drivesAtReport[0], before);
    vpc.faults().ClearFaults();
  }
}

TEST_F(Saving, ADeviceTakesTheTextWithoutCtrlZAndWithoutBackup) {
  // The printer is a host file beside the drive's root, not below it, so what is printed does not
  // show up in Drive() and has to be removed separately.
  const std::filesystem::path printer = vpc.Root().parent_path() / (vpc.Root().filename().string() + ".printer");
  pc::HostDos withPrinter({vpc.Root(), printer});
  const auto before = Drive();
  EXPECT_EQ(Save("PRN", {"A", "B  ", ""}, &withPrinter), WriteResult::kSentToDevice);
  // The blanks after B are dropped, and the empty last line prints nothing.
  EXPECT_EQ(testing::ReadHostFile(printer), "A\r\nB\r\n");
  EXPECT_EQ(Drive(), before);
  std::filesystem::remove(printer);
  // A printer that is not ready: a critical error, reported as one.
  pc::HostDos notReady({vpc.Root(), vpc.Root() / "no" / "such" / "printer"});
  EXPECT_EQ(Save("PRN", {"A"}, &notReady), WriteResult::kFailed);
  EXPECT_EQ(messages, std::vector<int>{kMessageCriticalError});
}

}  // namespace
}  // namespace editor
