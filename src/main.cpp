// bootflip: switches the start-up configuration of a DOS machine whose drive
// C: is a host folder, on the terminal as its 80 x 25 screen and keyboard.
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bootflip_version.h"
#include "pc/charset.h"
#include "pc/host/host_drive.h"
#include "pc/host/host_pc.h"
#include "pc/host/terminal_check.h"
#include "screenkit/screen_kit.h"
#include "switcher/check_commands.h"
#include "switcher/command_line.h"
#include "switcher/edit_alone.h"
#include "switcher/list_rules.h"
#include "switcher/program.h"
#include "switcher/script_commands.h"

namespace {

constexpr const char* kVersion = "bootflip " BOOTFLIP_VERSION;

// One string made of adjacent literals, so each line needs its own newline. Statuses 1 and 2 are
// also returned directly in the code below; keep the list at the end in step with them.
constexpr const char* kHelp =
    "Usage: bootflip [--terminal-test] [DOS parameters...]\n"
    "       bootflip --edit FILE\n"
    "       bootflip --list [\\DIR]\n"
    "       bootflip --switch EXT [--force] [\\DIR]\n"
    "       bootflip --add EXT DESCRIPTION [\\DIR]\n"
    "       bootflip --remove EXT [\\DIR]\n"
    "       bootflip --check [EXT...] [\\DIR]\n"
    "       bootflip --diff EXT [EXT2] [\\DIR]\n"
    "Switches the start-up configuration of a DOS machine. Drive C: is the\n"
    "folder BOOTFLIP_ROOT (default: the current directory).\n"
    "\n"
    "DOS parameters:\n"
    "  /M         monochrome colours\n"
    "  /Sn        count down n minutes, then go on with the installed configuration\n"
    "  /Cext      pick the configuration with extension ext at once\n"
    "  \\DIR       program directory (default \\BOOTFLIP\\)\n"
    "\n"
    "Options:\n"
    "  --edit FILE      edit FILE (a path inside drive C:, with 8.3 DOS names)\n"
    "                   in the built-in editor, without the menu; ends when\n"
    "                   its last window is closed\n"
    "  --list           print the configurations, one a line: number, extension,\n"
    "                   * for the installed one (- for the others), description\n"
    "  --switch EXT     install the configuration with extension EXT as the menu\n"
    "                   would, without a screen, one line per step; exit status\n"
    "                   0 when it is installed already, 3 when it cannot be done\n"
    "                   or the configuration's files have an error (see --check)\n"
    "                   and --force is not given\n"
    "  --add EXT DESCRIPTION  add a configuration to the end of the list\n"
    "                   (at most nine, one per extension); exit status 3 when\n"
    "                   it cannot be added\n"
    "  --remove EXT     take a configuration off the list (not the installed\n"
    "                   one); its files are kept\n"
    "  --check [EXT...] check the configurations' files (no EXT: the live files and\n"
    "                   every configuration), one finding a line:\n"
    "                   FILE:LINE: error|warning|note: text; exit status 7 when\n"
    "                   there is an error\n"
    "  --diff EXT [EXT2] the unified diff from configuration EXT's files to the\n"
    "                   live files (or to EXT2's); exit status 7 when they differ\n"
    "  --terminal-test  show the characters, colours and key bytes of this\n"
    "                   terminal (Esc twice ends it)\n"
    "  --help           show this text\n"
    "  --version        show the version\n"
    "\n"
    "Exit status: 0 ordinary end, 99 restart requested (no\n"
    "BOOTFLIP_REBOOT_COMMAND set), 1 cannot start, 2 a parameter that cannot be\n"
    "used, 3 a command could not do its work, 4 another run of BootFlip holds the\n"
    "drive, 6 --edit could not open its file, 7 --check found an error or --diff\n"
    "a difference, other values a fatal error.\n";

// --list and --switch: no terminal, lines on standard output and error.
int RunScript(switcher::ScriptCommand& command, const std::vector<std::string>& dosParameters) {
  // Filled in only now because DOS parameters may follow the command, as in --list \DIR, and main
  // has them complete after its loop.
  command.parameters = dosParameters;
  auto print = [](std::FILE* to, const char* prefix, std::string_view line) {
    // A string_view need not end in a zero byte, so its length goes along as the precision. The
    // flush after it shows each line at once and keeps the two streams in order.
    std::fprintf(to, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
    std::fflush(to);
  };
  switcher::ScriptOutput output{[&](std::string_view line) { print(stdout, "", line); },
                                [&](std::string_view line) { print(stderr, "bootflip: ", line); }};
  try {
    // Made inside the try block, so an exception from the set-up ends in status 1 just as one from
    // the command does.
    pc::HostConsolePc host;
    return switcher::RunScriptCommand(host.dos(), host.machine(), command, output);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "bootflip: %s\n", error.what());
    return 1;
  }
}

// A configuration's extension as a parameter: one to three characters of a DOS name.
bool IsExtensionParameter(std::string_view text) {
  // The length counts bytes. CFG goes on to the name test, while an empty text, CONF with its four
  // bytes and A.B with its period are turned away before it.
  return !text.empty() && text.size() <= 3 && text.find('.') == std::string_view::npos && pc::IsDosComponent(text);
}

// --check and --diff: no terminal, the lines on standard output.
int RunLook(switcher::LookCommand& command, const std::vector<std::string>& dosParameters) {
  command.parameters = dosParameters;
  switcher::ScriptOutput output{[](std::string_view line) {
                                  std::fprintf(stdout, "%.*s\n", static_cast<int>(line.size()), line.data());
                                },
                                [](std::string_view line) {
                                  std::fflush(stdout);  // findings first where both go to one place
                                  std::fprintf(stderr, "bootflip: %.*s\n", static_cast<int>(line.size()), line.data());
                                }};
  try {
    pc::HostConsolePc host;
    // The status is held back so that the buffered findings can be flushed before the return.
    int status = switcher::RunLookCommand(host.dos(), command, output);
    std::fflush(stdout);
    return status;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "bootflip: %s\n", error.what());
    return 1;
  }
}

}  // namespace

// Works in three stages: the loop gathers options, the checks after it refuse unusable
// combinations with status 2, and then one mode runs. --help and --version end the program from
// inside the loop, so nothing behind them is looked at.
int main(int argc, char** argv) {
  bool terminalTest = false;
  std::optional<std::string> editPath;
  std::optional<switcher::ScriptCommand> script;
  std::optional<switcher::LookCommand> look;
  bool force = false;
  std::vector<std::string> dosParameters;
  for (int i = 1; i < argc; ++i) {
    std::string_view argument = argv[i];
    if (argument == "--help") {
      std::fputs(kHelp, stdout);
      return 0;
    }
    if (argument == "--version") {
      std::puts(kVersion);
      return 0;
    }
    if (argument == "--list" || argument == "--switch") {
      // Starts from a fresh command, so of several script options the last one counts. --list sets
      // no kind and relies on the default of ScriptCommand.
      script.emplace();
      if (argument == "--switch") {
        // The bounds test goes first: argv[argc] is a null pointer and must not be read through.
        if (i + 1 >= argc || *argv[i + 1] == '\0') {
          std::fputs("bootflip: --switch needs the extension of a configuration\n", stderr);
          return 2;
        }
        script->kind = switcher::ScriptCommand::Kind::kSwitch;
        script->extension = argv[++i];
      }
    } else if (argument == "--add" || argument == "--remove") {
      const bool add = argument == "--add";
      // --add needs two values behind it: for bootflip --add CFG, i is 1 and argc is 3, so 1 + 2
      // >= 3 refuses it, while one more argument makes argc 4 and passes.
      if (i + (add ? 2 : 1) >= argc) {
        std::fputs(add ? "bootflip: --add needs an extension and a description\n"
                       : "bootflip: --remove needs the extension of a configuration\n",
                   stderr);
        return 2;
      }
      script.emplace();
      script->kind = add ? switcher::ScriptCommand::Kind::kAdd : switcher::ScriptCommand::Kind::kRemove;
      // Each ++i steps over a value so that the loop does not take it for an option.
      script->extension = argv[++i];
      // The check below sees the converted, trimmed text. Its message is in PC characters as well,
      // hence the PcToUtf8 before printing.
      if (add) script->description = screenkit::ScreenKit::Trim_Text(pc::Utf8ToPc(argv[++i]), screenkit::Side::kBoth);
      std::optional<std::string> problem = switcher::ExtensionProblem(script->extension);
      if (!problem && add) problem = switcher::DescriptionProblem(script->description);
      if (problem) {
        std::fprintf(stderr, "bootflip: %s\n", pc::PcToUtf8(*problem).c_str());
        return 2;
      }
    } else if (argument == "--check" || argument == "--diff") {
      look.emplace();
      const bool diff = argument == "--diff";
      look->kind = diff ? switcher::LookCommand::Kind::kDiff : switcher::LookCommand::Kind::kCheck;
      // For --check argc is a limit that cannot be reached, as the program's name and the option
      // are counted in it, so only the arguments themselves end the list.
      const std::size_t most = diff ? 2 : static_cast<std::size_t>(argc);
      // Stops at the first argument that does not pass as an extension: --diff CFG OLD \DOS takes
      // CFG and OLD, and \DOS is left to the loop as a DOS parameter.
      while (i + 1 < argc && look->extensions.size() < most && IsExtensionParameter(argv[i + 1]))
        look->extensions.emplace_back(argv[++i]);
      if (diff && look->extensions.empty()) {
        std::fputs("bootflip: --diff needs the extension of a configuration\n", stderr);
        return 2;
      }
    } else if (argument == "--force") {
      force = true;
    } else if (argument == "--terminal-test") {
      terminalTest = true;
    } else if (argument == "--edit") {
      // A second --edit is refused too, rather than replacing the first.
      if (i + 1 >= argc || editPath) {
        std::fputs("bootflip: --edit takes one FILE\n", stderr);
        return 2;
      }
      editPath = argv[++i];
    } else if (argument.starts_with("--")) {
      // Never a DOS parameter: a mistyped option must not start the menu.
      std::fprintf(stderr, "bootflip: unknown option %s (bootflip --help lists them)\n", argv[i]);
      return 2;
    } else {
      dosParameters.emplace_back(argument);  // passed on untouched
    }
  }

  // The file to edit must have a DOS name on drive C:; checked before the
  // screen is taken.
  std::string editName;
  if (editPath) {
    if (terminalTest || !dosParameters.empty()) {
      std::fputs("bootflip: --edit takes no other parameters\n", stderr);
      return 2;
    }
    // dosName is empty when the path cannot be used, and problem then says why.
    pc::DosNameOfPath name = pc::DosNameOfHostPath(pc::DriveCFolder(), *editPath);
    if (!name.dosName) {
      std::fprintf(stderr, "bootflip: %s\n", name.problem.c_str());
      return 2;
    }
    editName = *name.dosName;
  }

  // Parameters the program cannot use are reported before the screen is taken.
  if (std::optional<std::string> problem = switcher::CommandLineProblem(dosParameters); problem && !terminalTest) {
    // This holds for --list, --check and the other commands too, since they run further down.
    // --terminal-test is let through, and it is not given the parameters.
    std::fprintf(stderr, "bootflip: %s\n", problem->c_str());
    return 2;
  }

  // Tested after the loop because --force may stand before or after --switch. The !script part
  // must come first, as an empty optional may not be read.
  if (force && (!script || script->kind != switcher::ScriptCommand::Kind::kSwitch)) {
    std::fputs("bootflip: --force goes with --switch\n", stderr);
    return 2;
  }
  // Script commands are tried first, so they win over a --check or --diff given in the same call.
  if (script) {
    script->force = force;
    return RunScript(*script, dosParameters);
  }
  if (look) return RunLook(*look, dosParameters);

  try {
    pc::HostPc host;
    if (editPath)
      RunEditorAlone(host.pc(), editName);
    else if (terminalTest)
      pc::RunTerminalCheck(host.pc());
    else
      RunBootFlip(host.pc(), dosParameters);
    // Should Exit come back, main ends without a return statement, which C++ defines as status 0.
    host.pc().machine.Exit(0);
  } catch (const std::exception& error) {
    // host lives inside the try block, so it is already destroyed when this message is printed.
    std::fprintf(stderr, "bootflip: %s\n", error.what());
    return 1;
  }
}
