// The rules of the start-up file checks, case by case: each rule with a
// line that triggers it and one that must not, on a small drive.
#include "switcher/start_file_check.h"

#include <gtest/gtest.h>

#include <set>

#include "pc/names/dos_path.h"

namespace switcher {
namespace {

// A drive of a few files and directories, names in any case.
class SmallDrive : public DriveLookup {
 public:
  // The sets hold upper-case names, so the name asked for is raised first and any spelling finds
  // its file.
  bool FileExists(std::string_view dosName) override { return files_.count(pc::UpperDos(dosName)) != 0; }
  bool DirectoryExists(std::string_view dosName) override { return dirs_.count(pc::UpperDos(dosName)) != 0; }

 private:
  // Full paths from the root without a drive letter. HIMEM.SYS lies only in \DOS and COMMAND.COM
  // only in the root, which the cases for bare names rely on.
  std::set<std::string> files_ = {"\\DOS\\HIMEM.SYS", "\\DOS\\EMM386.EXE", "\\DOS\\MOUSE.COM",
                                  "\\UTIL\\TOOL.EXE", "\\GAMES\\RUN.BAT",  "\\COMMAND.COM"};
  // The root is listed too, under its own name of a single backslash.
  std::set<std::string> dirs_ = {"\\", "\\DOS", "\\UTIL", "\\GAMES"};
};

// One start-up file and the complete list of findings expected for it; an empty list means that no
// line may be reported.
struct CheckCase {
  const char* what;
  StartFileKind kind;
  std::string text;                    // lines joined with CR LF
  std::vector<std::string> findings;   // "LINE: severity: text"
};

void PrintTo(const CheckCase& c, std::ostream* out) { *out << c.what; }

// Checks the text of one case and turns each finding into a line such as "2: error:
// C:\DOS\GONE.SYS is not on the drive", so that one comparison covers line number, severity and
// wording.
std::vector<std::string> Found(const CheckCase& c) {
  SmallDrive drive;
  // New for each case, so a PATH or other variable set in one case cannot change the findings of
  // another.
  Environment environment;
  std::vector<std::string> found;
  // The same name is given for both kinds of file, so the rules applied here depend on c.kind and
  // not on the name.
  for (const Finding& f : CheckStartFile(c.text, c.kind, "\\CONFIG.TST", drive, environment)) {
    EXPECT_EQ(f.file, "\\CONFIG.TST");
    found.push_back(std::to_string(f.line) + ": " + SeverityName(f.severity) + ": " + f.text);
  }
  return found;
}

class StartFileRules : public ::testing::TestWithParam<CheckCase> {};

// Compares the whole list in order. A harmless line that is wrongly reported fails the case just
// as a missed finding does.
TEST_P(StartFileRules, FindWhatTheLinesHold) { EXPECT_EQ(Found(GetParam()), GetParam().findings); }

constexpr StartFileKind kConfig = StartFileKind::kConfig;
constexpr StartFileKind kBatch = StartFileKind::kAutoexec;
// 24 characters and 110 more make the 134 named in the warning. The driver exists, so the length
// is the only thing to report, and the missing line end tests the last line of a file as well.
const std::string kLong = "DEVICE=C:\\DOS\\HIMEM.SYS " + std::string(110, 'X');

// Most cases pair a line to be reported with a similar one that must pass. A bare name is looked
// up in the root: HIMEM.SYS is an error although \DOS has it, while COMMAND.COM passes. What
// cannot be checked, such as another drive or an unset variable, gives a note and not an error. A
// comment of more than 127 characters is not reported, a device line of that length is. After
// Ctrl-Z nothing is read, so FILES=999 stays without a finding.
INSTANTIATE_TEST_SUITE_P(
    Config, StartFileRules,
    ::testing::Values(
        CheckCase{"loaded files there, in any case", kConfig,
                  "DEVICE=C:\\DOS\\HIMEM.SYS\r\ndevice=c:\\dos\\emm386.exe noems\r\nSHELL=\\COMMAND.COM /P\r\n", {}},
        CheckCase{"a missing driver", kConfig, "DEVICE=C:\\DOS\\HIMEM.SYS\r\nDEVICE=C:\\DOS\\GONE.SYS /X\r\n",
                  {"2: error: C:\\DOS\\GONE.SYS is not on the drive"}},
        CheckCase{"a name without a folder lies in the root", kConfig, "DEVICE=HIMEM.SYS\r\nSHELL=COMMAND.COM\r\n",
                  {"1: error: HIMEM.SYS is not on the drive"}},
        CheckCase{"DEVICEHIGH with switches before =", kConfig,
                  "DEVICEHIGH /L:1 =C:\\DOS\\EMM386.EXE\r\nDEVICEHIGH /L:1 =C:\\DOS\\GONE.SYS\r\n"
                  "DEVICEHIGH=/L:2 C:\\DOS\\LOST.SYS\r\n",
                  {"2: error: C:\\DOS\\GONE.SYS is not on the drive", "3: error: C:\\DOS\\LOST.SYS is not on the drive"}},
        CheckCase{"n? prefixes, ? and ! forms", kConfig,
                  "1?DEVICE=C:\\DOS\\HIMEM.SYS\r\n12?DEVICE=C:\\DOS\\GONE.SYS\r\n?\"Load it\"DEVICE=C:\\DOS\\NO.SYS\r\n"
                  "DEVICE?=C:\\DOS\\ASK.SYS\r\n!FILES=40\r\n",
                  {"2: error: C:\\DOS\\GONE.SYS is not on the drive", "3: error: C:\\DOS\\NO.SYS is not on the drive",
                   "4: error: C:\\DOS\\ASK.SYS is not on the drive"}},
        CheckCase{"quoted names", kConfig, "INSTALL=\"C:\\DOS\\MOUSE.COM\" /Q\r\nINSTALLHIGH=\"C:\\DOS\\NO.COM\"\r\n",
                  {"2: error: C:\\DOS\\NO.COM is not on the drive"}},
        CheckCase{"other drives and Z: are notes", kConfig, "DEVICE=D:\\CD\\CDROM.SYS\r\nINSTALL=z:\\mscdex.exe\r\n",
                  {"1: note: D:\\CD\\CDROM.SYS is on drive D:, not checked",
                   "2: note: z:\\mscdex.exe is on the emulator's drive Z:, not checked"}},
        CheckCase{"menu blocks", kConfig,
                  "[MENU]\r\nMENUITEM=A, First\r\nSUBMENU=B, More\r\nMENUDEFAULT=A,10\r\nMENUCOLOR=7,0\r\nNUMLOCK=OFF\r\n"
                  "[A]\r\n        DEVICE          =C:\\DOS\\GONE.SYS\r\n[COMMON]\r\nFILES=30\r\n",
                  {"8: error: C:\\DOS\\GONE.SYS is not on the drive"}},
        CheckCase{"FreeDOS menu lines and SHELLHIGH", kConfig,
                  "MENUDEFAULT=2,5\r\nMENU 1 - Load it\r\n12?SHELLHIGH=C:\\COMMAND.COM C:\\ /E:1024 /P=C:\\AUTOEXEC.BAT\r\n",
                  {}},
        CheckCase{"comments", kConfig, "REM DEVICE=C:\\GONE.SYS\r\n; DEVICE=C:\\GONE.SYS\r\nrem FOO=1\r\n\r\n", {}},
        CheckCase{"unknown directives", kConfig, "DEVICES=C:\\DOS\\HIMEM.SYS\r\nBREAK=ON\r\nDOS=HIGH,UMB\r\n",
                  {"1: warning: unknown directive \"DEVICES\""}},
        CheckCase{"FILES", kConfig, "FILES=40\r\nFILES=300\r\nFILES=forty\r\n",
                  {"2: error: FILES=300 is out of range (8 to 255)", "3: error: FILES=forty is out of range (8 to 255)"}},
        CheckCase{"BUFFERS", kConfig, "BUFFERS=40,0\r\nBUFFERS=20\r\nBUFFERS=100\r\nBUFFERS=20,9\r\n",
                  {"3: error: BUFFERS=100 is out of range (1 to 99, then optionally 0 to 8)",
                   "4: error: BUFFERS=20,9 is out of range (1 to 99, then optionally 0 to 8)"}},
        CheckCase{"STACKS", kConfig, "STACKS=9,256\r\nSTACKS=0,0\r\nSTACKS=9\r\nSTACKS=65,128\r\n",
                  {"3: error: STACKS=9 is out of range (0 or 8 to 64 stacks, 0 or 32 to 512 bytes each)",
                   "4: error: STACKS=65,128 is out of range (0 or 8 to 64 stacks, 0 or 32 to 512 bytes each)"}},
        CheckCase{"LASTDRIVE", kConfig, "LASTDRIVE=Z\r\nlastdrive=e:\r\nLASTDRIVE=26\r\n",
                  {"3: error: LASTDRIVE=26 is out of range (a drive letter A to Z)"}},
        CheckCase{"COUNTRY's form", kConfig, "COUNTRY=049,437,C:\\DOS\\COUNTRY.SYS\r\nCOUNTRY=001\r\nCOUNTRY=GER\r\n",
                  {"3: error: COUNTRY=GER is not of the form country[,[code page][,file]] with numbers of up to three "
                   "digits"}},
        CheckCase{"SET with blanks around =", kConfig, "SET TEMP=C:\\TMP\r\nSET TEMP = C:\\TMP\r\n",
                  {"2: warning: blanks around \"=\" are kept: the variable is \"TEMP \" and its value \" C:\\TMP\""}},
        CheckCase{"variables from SET", kConfig,
                  "SET DOSDIR=C:\\DOS\r\nDEVICE=%DOSDIR%\\HIMEM.SYS\r\nDEVICE=%NONE%\\X.SYS\r\n",
                  {"3: note: %NONE%\\X.SYS names a variable that is not set above, not checked"}},
        CheckCase{"a line longer than DOS reads", kConfig, "REM " + std::string(200, 'x') + "\r\n" + kLong,
                  {"2: warning: the line is 134 characters long; DOS reads only the first 127"}},
        CheckCase{"LF line ends and the end at Ctrl-Z", kConfig, "FILES=40\nDEVICE=C:\\GONE.SYS\n\x1A" "FILES=999\n",
                  {"2: error: C:\\GONE.SYS is not on the drive"}}));

// Here the checks carry state from line to line. TOOL.EXE is missed until \UTIL joins the PATH,
// and %PATH% keeps \DOS, so MOUSE.COM is found too. CALL RUN succeeds only after CD \GAMES. While
// D: is current a bare name is not looked up, and after C: it is again. A program given with its
// path is an error when missing, a bare one only a warning. Commands behind IF are not followed.
// SET PATH with blanks sets a variable named "PATH " and leaves the real PATH unset.
INSTANTIATE_TEST_SUITE_P(
    Autoexec, StartFileRules,
    ::testing::Values(
        CheckCase{"LH and LOADHIGH", kBatch,
                  "LH C:\\DOS\\MOUSE.COM\r\nloadhigh /L:2 c:\\dos\\mouse.com /Y\r\nLH /L:1 C:\\DOS\\GONE.COM\r\n",
                  {"3: error: C:\\DOS\\GONE.COM is not on the drive"}},
        CheckCase{"a first word with a path, with and without extension", kBatch,
                  "C:\\DOS\\MOUSE\r\n@C:\\UTIL\\TOOL.EXE /Q\r\nC:\\DOS\\GONE /X\r\nc:\\dos\\gone.exe>NUL\r\n",
                  {"3: error: C:\\DOS\\GONE is not on the drive", "4: error: c:\\dos\\gone.exe is not on the drive"}},
        CheckCase{"QEMM's loader loads the program after it", kBatch,
                  "C:\\DOS\\EMM386 /R:2 C:\\DOS\\MOUSE.COM\r\nC:\\QEMM\\LOADHI /R:2 C:\\DOS\\MOUSE.COM\r\n",
                  {"2: error: C:\\QEMM\\LOADHI is not on the drive"}},
        CheckCase{"PATH entries", kBatch, "PATH C:\\DOS;C:\\NOWHERE;\r\nSET PATH=c:\\dos;c:\\util\r\n",
                  {"1: warning: PATH entry C:\\NOWHERE is not a directory on the drive"}},
        CheckCase{"PATH on other drives and Z:", kBatch, "PATH=C:\\DOS;Z:\\;D:\\BIN\r\n",
                  {"1: note: Z:\\ is on the emulator's drive Z:, not checked",
                   "1: note: D:\\BIN is on drive D:, not checked"}},
        CheckCase{"a program on the PATH set above it", kBatch,
                  "TOOL.EXE\r\nPATH C:\\DOS\r\nTOOL.EXE\r\nPATH %PATH%;C:\\UTIL\r\ntool.exe /x\r\nMOUSE.COM\r\n",
                  {"1: warning: TOOL.EXE is neither in C:\\ nor on the PATH",
                   "3: warning: TOOL.EXE is neither in C:\\ nor on the PATH"}},
        CheckCase{"CALL and the current directory", kBatch,
                  "CALL RUN\r\nCD \\GAMES\r\nCALL RUN\r\nRUN.BAT\r\nCD ..\r\nCALL C:\\GAMES\\GONE.BAT\r\n",
                  {"1: warning: RUN.BAT is neither in C:\\ nor on the PATH",
                   "6: error: C:\\GAMES\\GONE.BAT is not on the drive"}},
        CheckCase{"what runs nothing from the drive", kBatch,
                  "@ECHO OFF\r\nECHO C:\\GONE.EXE\r\necho.\r\nREM C:\\GONE.EXE\r\n:LABEL\r\n:: C:\\GONE.EXE\r\n"
                  "IF EXIST C:\\GONE.EXE C:\\GONE.EXE\r\ndoskey\r\ngoto %config%\r\n",
                  {}},
        CheckCase{"another drive is current", kBatch, "D:\r\nTOOL.EXE\r\nC:\r\nTOOL.EXE\r\n",
                  {"4: warning: TOOL.EXE is neither in C:\\ nor on the PATH"}},
        CheckCase{"the line that starts BootFlip, which is not on the drive", kBatch,
                  "\\BOOTFLIP\\BOOTFLIP /S1\r\nC:\\TOOLS\\bootflip.exe\r\n",
                  {"1: note: \\BOOTFLIP\\BOOTFLIP starts BootFlip, which runs on the host: not checked",
                   "2: note: C:\\TOOLS\\bootflip.exe starts BootFlip, which runs on the host: not checked"}},
        CheckCase{"programs on other drives", kBatch, "A:\\GETREPLY.EXE Go on?\r\nZ:\\MOUNT.COM D C:\\CD\r\n",
                  {"1: note: A:\\GETREPLY.EXE is on drive A:, not checked",
                   "2: note: Z:\\MOUNT.COM is on the emulator's drive Z:, not checked"}},
        CheckCase{"SET with blanks around =, which leaves PATH unset", kBatch,
                  "SET TEMP = C:\\TMP\r\nSET PATH = C:\\UTIL\r\nTOOL.EXE\r\n",
                  {"1: warning: blanks around \"=\" are kept: the variable is \"TEMP \" and its value \" C:\\TMP\"",
                   "2: warning: blanks around \"=\" are kept: the variable is \"PATH \" and its value \" C:\\UTIL\"",
                   "3: warning: TOOL.EXE is neither in C:\\ nor on the PATH"}},
        CheckCase{"a line longer than DOS reads", kBatch,
                  "ECHO " + std::string(200, 'x') + "\r\nC:\\DOS\\MOUSE.COM " + std::string(120, 'y'),
                  {"2: warning: the line is 137 characters long; DOS reads only the first 127"}}));

// The two files are checked in the order DOS reads them, with one environment passed through both
// calls.
TEST(StartFileRules, ConfigVariablesReachAutoexec) {
  SmallDrive drive;
  // Shared on purpose: the first call stores PATH in it and the second looks programs up there.
  Environment environment;
  EXPECT_TRUE(CheckStartFile("SET PATH=C:\\UTIL\r\n", kConfig, "\\CONFIG.SYS", drive, environment).empty());
  // TOOL.EXE lies only in \UTIL, so without the PATH from the first call this line would bring the
  // warning seen in the cases above.
  EXPECT_TRUE(CheckStartFile("TOOL.EXE\r\n", kBatch, "\\AUTOEXEC.BAT", drive, environment).empty());
}

// The kind follows from the name before the dot, in any case and in any directory.
TEST(StartFileRules, KindOfName) {
  EXPECT_EQ(KindOfName("\\AUTOEXEC.BAT"), kBatch);
  // This name and the next share the extension GAM but differ in kind, so the extension cannot
  // decide it.
  EXPECT_EQ(KindOfName("\\BOOTFLIP\\autoexec.gam"), kBatch);
  EXPECT_EQ(KindOfName("\\BOOTFLIP\\CONFIG.GAM"), kConfig);
  // The longer name that FreeDOS uses counts as a configuration file too.
  EXPECT_EQ(KindOfName("\\FDCONFIG.SYS"), kConfig);
}

}  // namespace
}  // namespace switcher
