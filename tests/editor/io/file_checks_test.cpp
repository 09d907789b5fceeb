// The checks around file calls: Check reports a failed call once, as its
// I/O code or as a critical error; IsDevice and FileExists answer without
// reporting.
#include <gtest/gtest.h>

#include "editor/io/file_checks.h"
#include "files_fixture.h"

namespace editor {
namespace {

class FileChecks : public testing::FilesTest {
 protected:
  FileChecks() {
    std::filesystem::create_directory(vpc.Root() / "DOS");
    vpc.WriteFile("CONFIG.SYS", "FILES=40\r\n");
    vpc.WriteFile("DOOR.SYS", "FILES=40\r\n");
    vpc.faults().FailOnName(pc::DosCall::kOpen, "\\DOOR.SYS", Critical());
  }
  static pc::DosFault Critical() {
    return {pc::DosFault::Kind::kCritical, pc::kDosAccessDenied, pc::kCriticalNotReady, 0};
  }
  // Opens the name (and closes it): the open's status.
  pc::DosStatus Open(std::string_view name) {
    pc::DosHandle handle = -1;
    const pc::DosStatus opened = vpc.pc().dos.Open(name, handle);
    if (opened == pc::kDosOk) vpc.pc().dos.Close(handle);
    return opened;
  }
};

TEST_F(FileChecks, CheckReportsEachFailureOnce) {
  const struct {
    const char* what;
    const char* name;
    std::vector<int> messages;
  } cases[] = {
      {"a file that opens", "C:\\CONFIG.SYS", {}},
      {"a missing file", "C:\\MISSING.SYS", {kMessageFileNotFound}},
      {"a missing folder", "C:\\NO\\CONFIG.SYS", {kMessagePathNotFound}},
      {"a critical error", "C:\\DOOR.SYS", {kMessageCriticalError}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    messages.clear();
    ed().errorFlag = false;
    EXPECT_EQ(FileCallsOf(editor).Check(Open(c.name)), !c.messages.empty());
    EXPECT_EQ(messages, c.messages);
    EXPECT_EQ(ed().errorFlag, !c.messages.empty());
  }
}

TEST_F(FileChecks, DevicesAndFilesAreToldApartWithoutAnyReport) {
  const struct {
    const char* name;
    bool device;
    bool exists;
  } cases[] = {
      {"PRN", true, false},          {"C:\\DOS\\NUL", true, false},  {"C:\\CONFIG.SYS", false, true},
      {"C:\\MISSING.SYS", false, false}, {"C:\\NO\\CONFIG.SYS", false, false}, {"C:\\DOOR.SYS", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each answers alone: a critical error on the way is no report.
    EXPECT_EQ(IsDevice(editor, c.name), c.device);
    EXPECT_EQ(FileExists(editor, c.name), c.exists);
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(ed().errorFlag);
  }
}

}  // namespace
}  // namespace editor
