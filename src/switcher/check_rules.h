// What the checks of CONFIG and AUTOEXEC files share: the lines of a text,
// names placed on the drive, variables, the SET rule, the line length.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "switcher/start_file_check.h"

namespace switcher::check {

struct SourceLine {
  int number = 0;
  std::string_view text;  // without its line end
};

// The lines DOS reads: up to the first Ctrl-Z, ended by LF, a CR before it dropped.
std::vector<SourceLine> SplitLines(std::string_view text);

bool IsBlank(char c);
std::string_view TrimBlanks(std::string_view text);
std::string_view TrimLeft(std::string_view text);

// The next word of rest (a quoted name whole, without its quotes; else up to
// a blank, or a "/" that starts a switch); rest then holds what follows.
std::string_view NextWord(std::string_view& rest);
// NextWord after the switches ("/L:1") in front of it.
std::string_view WordAfterSwitches(std::string_view& rest);

// Expands %NAME% from the environment ("%%" is "%"); nothing when a
// variable is not set.
std::optional<std::string> Expand(std::string_view text, const Environment& environment);

// A name of a file or directory as a line gives it, placed on the drive.
struct PlacedName {
  enum class Where { kDriveC, kOtherDrive, kEmulatorDrive, kUnknownVariable } where = Where::kDriveC;
  std::string shown;    // as the line spells it, variables expanded
  std::string dosName;  // kDriveC: from the root ("\DOS\HIMEM.SYS")
};

// currentDir is the directory a name without one lies in ("\" or "\GAMES\").
PlacedName Place(std::string_view name, const Environment& environment, std::string_view currentDir);

// True when the last component of a name has an extension.
bool HasExtension(std::string_view name);

// Collects the findings of one file.
class FindingSink {
 public:
  FindingSink(const std::string& file, std::vector<Finding>& findings) : file_(file), findings_(findings) {}
  void Add(int line, Severity severity, std::string text) {
    findings_.push_back({file_, line, severity, std::move(text)});
  }
  // The note for a name that is not on drive C: or not known; true when
  // there was one (the name is then not checked).
  bool NoteElsewhere(int line, const PlacedName& name);

 private:
  const std::string& file_;
  std::vector<Finding>& findings_;
};

// A line longer than DOS reads.
void CheckLength(const SourceLine& line, FindingSink& sink);

// The text after SET: warns of blanks around "=" and records the variable
// as DOS does, blanks and all. Returns the name as recorded (upper case).
std::string RecordSet(std::string_view assignment, int line, FindingSink& sink, Environment& environment);

}  // namespace switcher::check
