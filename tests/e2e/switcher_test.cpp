// bootflip on a demo drive in a real terminal (tmux): the menu with its
// countdown, installing a configuration, leaving, and editing the list.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <map>
#include <string>

#include "tmux_session.h"

namespace e2e {
namespace {

#define SKIP_WITHOUT_TMUX() \
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed"

long ModificationTime(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? static_cast<long>(info.st_mtime) : -1;
}

// A session running bootflip with the parameters on a fresh demo drive.
class SwitcherSession {
 public:
  explicit SwitcherSession(const std::string& parameters,
                           const std::map<std::string, std::string>& environment = {}) {
    setup_ = std::make_unique<TmuxSession>("true");
    drive_ = setup_->Folder() + "/drive";
    CommandResult made = RunCommand({std::string(BOOTFLIP_SOURCE_DIR) + "/demo/make-drive", drive_});
    EXPECT_EQ(made.status, 0) << made.output;
    TmuxSession::Options options;
    options.environment["BOOTFLIP_ROOT"] = drive_;
    options.environment["BOOTFLIP_QUIET"] = "1";
    for (const auto& [name, value] : environment) options.environment[name] = value;
    std::string program = ShellQuote(BOOTFLIP_BINARY) + " " + parameters;
    session_ = std::make_unique<TmuxSession>(program, options);
  }
  TmuxSession& operator*() { return *session_; }
  TmuxSession* operator->() { return session_.get(); }
  std::string File(const std::string& relative) const { return drive_ + "/" + relative; }

 private:
  std::unique_ptr<TmuxSession> setup_;  // owns the folder of the drive
  std::unique_ptr<TmuxSession> session_;
  std::string drive_;
};

TEST(SwitcherEndToEnd, MenuCountsDownAndKeyTwoInstallsConfigurationTwo) {
  SKIP_WITHOUT_TMUX();
  SwitcherSession session("/S1");
  std::string pane;
  ASSERT_TRUE(session->WaitForText("Current:  Standard DOS", &pane)) << pane;
  ASSERT_TRUE(session->WaitForText("Auto-Starting Current Configuration In 00:5", &pane)) << pane;
  EXPECT_NE(pane.find("Games: no EMS, mouse and sound card"), std::string::npos) << pane;
  EXPECT_NE(pane.find("[ NET ]"), std::string::npos) << pane;

  session->SendKeys({"2"});
  std::optional<int> status = session->WaitForExit();
  ASSERT_TRUE(status);
  EXPECT_EQ(*status, 99);
  for (auto [live, stored] : {std::pair{"CONFIG.SYS", "BOOTFLIP/CONFIG.GAM"},
                              std::pair{"AUTOEXEC.BAT", "BOOTFLIP/AUTOEXEC.GAM"}}) {
    EXPECT_EQ(ReadWholeFile(session.File(live)), ReadWholeFile(session.File(stored))) << live;
    EXPECT_EQ(ModificationTime(session.File(live)), ModificationTime(session.File(stored))) << live;
  }
  std::string menu = ReadWholeFile(session.File("BOOTFLIP/BootFlip.MNU")).value_or("");
  ASSERT_EQ(menu.size(), 589u);
  EXPECT_EQ(menu[2], 2);  // current
}

// Without a reboot command the program ends with the restart status and
// says which configuration it installed.
TEST(SwitcherEndToEnd, RestartWithoutACommandNamesTheInstalledConfiguration) {
  SKIP_WITHOUT_TMUX();
  SwitcherSession session("");
  std::string pane;
  ASSERT_TRUE(session->WaitForText("Start The Current Configuration", &pane)) << pane;
  session->SendKeys({"3"});
  EXPECT_EQ(session->WaitForExit(), 99);
  EXPECT_TRUE(session->WaitForText("BootFlip installed configuration 3, NET (", &pane)) << pane;
  std::erase_if(pane, [](char c) { return c == ' ' || c == '\n'; });
  EXPECT_NE(pane.find("):restartthemachinetostartwithit."), std::string::npos) << pane;
}

// While the terminal is too small the menu is hidden behind the size
// notice: a digit typed then installs nothing, and once the terminal fits
// the menu waits for keys as before.
TEST(SwitcherEndToEnd, KeysTypedWhileTheTerminalIsTooSmallDoNothing) {
  SKIP_WITHOUT_TMUX();
  SwitcherSession session("");
  std::string pane;
  ASSERT_TRUE(session->WaitForText("Start The Current Configuration", &pane)) << pane;
  session->Resize(70, 20);
  ASSERT_TRUE(session->WaitForText("BootFlip needs 80 x 25 or more; this terminal is 70 x 20.", &pane)) << pane;
  session->SendKeys({"2"});
  session->SendKeys({"Enter"});
  session->Resize(80, 25);
  ASSERT_TRUE(session->WaitForText("Start The Current Configuration", &pane)) << pane;
  session->SendKeys({"Escape"});
  EXPECT_EQ(session->WaitForExit(), 0);
  EXPECT_EQ(ReadWholeFile(session.File("CONFIG.SYS")), ReadWholeFile(session.File("BOOTFLIP/CONFIG.STD")));
  std::string menu = ReadWholeFile(session.File("BOOTFLIP/BootFlip.MNU")).value_or("");
  ASSERT_EQ(menu.size(), 589u);
  EXPECT_EQ(menu[2], 1);  // still the first
}

// Keys the terminal delivers in one read are each a key: the letters beep,
// the digit chooses.
TEST(SwitcherEndToEnd, KeysArrivingTogetherAreEachTakenOnTheirOwn) {
  SKIP_WITHOUT_TMUX();
  SwitcherSession session("");
  std::string pane;
  ASSERT_TRUE(session->WaitForText("Start The Current Configuration", &pane)) << pane;
  session->SendText("abc3");
  EXPECT_EQ(session->WaitForExit(), 99);
  EXPECT_EQ(ReadWholeFile(session.File("CONFIG.SYS")), ReadWholeFile(session.File("BOOTFLIP/CONFIG.NET")));
}

// A drive with no program directory: Y to the new-list question makes the
// folder and opens the form on an empty list.
TEST(SwitcherEndToEnd, NoProgramDirectoryYesMakesItAndOpensTheForm) {
  SKIP_WITHOUT_TMUX();
  std::unique_ptr<TmuxSession> setup = std::make_unique<TmuxSession>("true");
  TmuxSession::Options options;
  options.environment["BOOTFLIP_ROOT"] = setup->Folder();
  options.environment["BOOTFLIP_QUIET"] = "1";
  TmuxSession session(ShellQuote(BOOTFLIP_BINARY), options);
  std::string pane;
  ASSERT_TRUE(session.WaitForText("Create New makes the folder \\BOOTFLIP\\ first", &pane)) << pane;
  session.SendKeys({"y"});
  ASSERT_TRUE(session.WaitForText("Configuration Description", &pane)) << pane;
  struct stat info {};
  EXPECT_EQ(stat((setup->Folder() + "/BOOTFLIP").c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  session.SendKeys({"Escape"});
  EXPECT_EQ(session.WaitForExit(), 0);
}

TEST(SwitcherEndToEnd, RestartRunsTheRebootCommandInPlaceOfTheProgram) {
  SKIP_WITHOUT_TMUX();
  // The command's folder is made by the session; the command leaves a mark
  // there and its exit status becomes the program's.
  std::unique_ptr<TmuxSession> marks = std::make_unique<TmuxSession>("true");
  std::string mark = marks->Folder() + "/restarted";
  SwitcherSession session("", {{"BOOTFLIP_REBOOT_COMMAND", "echo restarted > " + ShellQuote(mark) + "; exit 7"}});
  std::string pane;
  ASSERT_TRUE(session->WaitForText("Start The Current Configuration", &pane)) << pane;
  session->SendKeys({"3"});
  std::optional<int> status = session->WaitForExit();
  ASSERT_TRUE(status);
  EXPECT_EQ(*status, 7);
  EXPECT_EQ(ReadWholeFile(mark), "restarted\n");
  EXPECT_EQ(ReadWholeFile(session.File("CONFIG.SYS")), ReadWholeFile(session.File("BOOTFLIP/CONFIG.NET")));
}

TEST(SwitcherEndToEnd, EscEndsWithTheFarewellLine) {
  SKIP_WITHOUT_TMUX();
  SwitcherSession session("");
  std::string pane;
  ASSERT_TRUE(session->WaitForText("Start The Current Configuration", &pane)) << pane;
  session->SendKeys({"Escape"});
  EXPECT_TRUE(session->WaitForText("Thank you for using BootFlip 1.2", &pane)) << pane;
  std::optional<int> status = session->WaitForExit();
  ASSERT_TRUE(status);
  EXPECT_EQ(*status, 0);
  EXPECT_EQ(ReadWholeFile(session.File("CONFIG.SYS")), ReadWholeFile(session.File("BOOTFLIP/CONFIG.STD")));
}

// F4 shows the shell's screen, where a paste is the shell's: bracketed
// paste is off while it shows and on again when the menu comes back.
TEST(SwitcherEndToEnd, TheReviewScreenGoesWithoutBracketedPaste) {
  SKIP_WITHOUT_TMUX();
  SwitcherSession session("");
  std::string pane;
  ASSERT_TRUE(session->WaitForText("Start The Current Configuration", &pane)) << pane;
  session->RecordOutput();
  session->SendKeys({"F4"});
  const std::string leaving = session->TakeOutput();
  EXPECT_NE(leaving.find("\x1b[?2004l"), std::string::npos);
  EXPECT_EQ(leaving.find("\x1b[?2004h"), std::string::npos);
  session->SendKeys({"x"});
  ASSERT_TRUE(session->WaitForText("Start The Current Configuration", &pane)) << pane;
  EXPECT_NE(session->TakeOutput().find("\x1b[?2004h"), std::string::npos);
  session->SendKeys({"Escape"});
  EXPECT_EQ(session->WaitForExit(), 0);
}

TEST(SwitcherEndToEnd, F3EditsADescriptionAndF10SavesIt) {
  SKIP_WITHOUT_TMUX();
  SwitcherSession session("");
  std::string pane;
  ASSERT_TRUE(session->WaitForText("Start The Current Configuration", &pane)) << pane;
  session->SendKeys({"F3"});
  ASSERT_TRUE(session->WaitForText("Configuration Edit", &pane)) << pane;
  session->SendKeys({"M-d"});  // Alt-D empties the first description
  session->SendText("plain DOS");
  session->SendKeys({"F10"});
  ASSERT_TRUE(session->WaitForText("Current:  Plain DOS", &pane)) << pane;
  session->SendKeys({"Escape"});
  std::optional<int> status = session->WaitForExit();
  ASSERT_TRUE(status);
  EXPECT_EQ(*status, 0);
  std::string menu = ReadWholeFile(session.File("BOOTFLIP/BootFlip.MNU")).value_or("");
  ASSERT_EQ(menu.size(), 589u);
  EXPECT_EQ(menu.substr(4, 10), "\x09Plain DOS");
}

}  // namespace
}  // namespace e2e
