// The checks of an AUTOEXEC (batch) file (see start_file_check.h).
#include "switcher/autoexec_check.h"

#include <array>
#include <cctype>
#include <optional>
#include <set>

#include "pc/names/dos_path.h"

namespace switcher {

namespace check {

namespace {

// The program's own name: the line that starts it runs on the host, where
// the program is, not on drive C:.
constexpr std::string_view kOwnName = "BOOTFLIP";

// What DOS tries, in this order, for a program named without an extension.
constexpr std::array<std::string_view, 3> kProgramExtensions = {".COM", ".EXE", ".BAT"};

// Programs that load the program named after their switches: DOS's own,
// QEMM's and DR-DOS's.
bool IsLoader(std::string_view upperBase) {
  return upperBase == "LH" || upperBase == "LOADHIGH" || upperBase == "LOADHI" || upperBase == "HILOAD";
}

bool HasPath(std::string_view name) { return name.find_first_of("\\:") != std::string_view::npos; }

std::string_view BaseName(std::string_view name) {
  std::size_t slash = name.find_last_of("\\:");
  if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
  return name.substr(0, name.find('.'));
}

bool IsProgramExtension(std::string_view upperName) {
  std::size_t dot = upperName.rfind('.');
  if (dot == std::string_view::npos) return false;
  std::string_view extension = upperName.substr(dot);
  return extension == ".BAT" || extension == ".COM" || extension == ".EXE";
}

// The names DOS tries for a program name.
std::vector<std::string> Candidates(const std::string& dosName) {
  if (HasExtension(dosName)) return {dosName};
  std::vector<std::string> names;
  for (std::string_view extension : kProgramExtensions) names.push_back(dosName + std::string(extension));
  return names;
}

// A directory as the prefix of the names in it: "\" or "\GAMES\".
std::string AsFolder(std::string dosName) {
  if (dosName.empty() || dosName.back() != '\\') dosName += '\\';
  return dosName;
}

// The first word of a command: up to a blank or a character that ends a
// command's name in DOS.
std::string_view FirstWord(std::string_view text) {
  std::size_t end = 0;
  while (end < text.size()) {
    char c = text[end];
    if (IsBlank(c) || c == '=' || c == ';' || c == ',' || c == '<' || c == '>' || c == '|' || (c == '/' && end > 0))
      break;
    ++end;
  }
  return text.substr(0, end);
}

class AutoexecChecker {
 public:
  AutoexecChecker(FindingSink& sink, DriveLookup& drive, Environment& environment)
      : sink_(sink), drive_(drive), environment_(environment), pathKnown_(true) {}

  void Check(const SourceLine& line) {
    std::string_view text = TrimLeft(line.text);
    while (!text.empty() && text.front() == '@') text = TrimLeft(text.substr(1));
    if (text.empty() || text.front() == ':') return;  // a label, or a "::" comment
    std::string_view first = FirstWord(text);
    std::string upper = pc::UpperDos(first);
    if (upper == "REM") return;
    if (upper.rfind("ECHO", 0) == 0 && (upper.size() == 4 || !std::isalnum(static_cast<unsigned char>(upper[4]))))
      return;
    CheckLength(line, sink_);
    std::string_view rest = text.substr(first.size());
    lineNumber_ = line.number;

    if (upper == "SET") {
      if (RecordSet(rest, line.number, sink_, environment_) == "PATH") NewPath(environment_["PATH"]);
    } else if (upper == "PATH") {
      SetPath(rest);
    } else if (upper == "CD" || upper == "CHDIR") {
      ChangeDirectory(TrimBlanks(rest));
    } else if (upper.rfind("CD\\", 0) == 0 || upper.rfind("CD.", 0) == 0) {
      ChangeDirectory(TrimBlanks(text.substr(2)));
    } else if (upper.size() == 2 && upper[1] == ':' && std::isalpha(static_cast<unsigned char>(upper[0]))) {
      onDriveC_ = upper[0] == 'C';
    } else if (upper == "CALL") {
      std::string_view target = NextWord(rest);
      if (target.empty()) return;
      std::string name(target);
      if (!HasExtension(name)) name += ".BAT";
      CheckProgram(name, HasPath(name) ? Severity::kError : Severity::kWarning);
    } else if (IsLoader(upper)) {
      CheckLoaded(rest);
    } else if (pc::UpperDos(BaseName(first)) == kOwnName) {
      sink_.Add(line.number, Severity::kNote, std::string(first) + " starts BootFlip, which runs on the host: not checked");
    } else if (HasPath(first)) {
      CheckProgram(std::string(first), Severity::kError);
      if (IsLoader(pc::UpperDos(BaseName(first)))) CheckLoaded(rest);
    } else if (IsProgramExtension(upper)) {
      CheckProgram(std::string(first), Severity::kWarning);
    }
  }

 private:
  // The program after a loader's switches.
  void CheckLoaded(std::string_view rest) {
    std::string_view program = WordAfterSwitches(rest);
    if (program.empty()) return;
    CheckProgram(std::string(program), HasPath(program) ? Severity::kError : Severity::kWarning);
  }

  // A program with a path must be there (else an error); one without is
  // looked for in the current directory and on the PATH (else a warning).
  void CheckProgram(const std::string& name, Severity missing) {
    if (HasPath(name)) {
      bool relative = name.front() != '\\' && !(name.size() >= 2 && name[1] == ':');
      if (relative && (!onDriveC_ || !currentDir_)) return;  // where it is looked for is not known
      PlacedName placed = Place(name, environment_, currentDir_.value_or("\\"));
      if (sink_.NoteElsewhere(lineNumber_, placed)) return;
      if (!AnyExists(placed.dosName)) sink_.Add(lineNumber_, missing, placed.shown + " is not on the drive");
      return;
    }
    if (!onDriveC_ || !currentDir_ || !pathKnown_) return;
    std::optional<std::string> expanded = Expand(name, environment_);
    if (!expanded) return;
    if (AnyExists(*currentDir_ + *expanded)) return;
    std::string_view path;
    if (auto value = environment_.find("PATH"); value != environment_.end()) path = value->second;
    for (std::string_view entry : Entries(path)) {
      PlacedName folder = Place(entry, environment_, "\\");
      if (folder.where != PlacedName::Where::kDriveC) return;  // it may be there
      if (AnyExists(AsFolder(folder.dosName) + *expanded)) return;
    }
    sink_.Add(lineNumber_, missing,
              *expanded + " is neither in " + (*currentDir_ == "\\" ? std::string("C:\\") : "C:" + *currentDir_) +
                  " nor on the PATH");
  }

  bool AnyExists(const std::string& dosName) {
    for (const std::string& candidate : Candidates(dosName))
      if (drive_.FileExists(candidate)) return true;
    return false;
  }

  static std::vector<std::string_view> Entries(std::string_view path) {
    std::vector<std::string_view> entries;
    std::size_t start = 0;
    while (start <= path.size()) {
      std::size_t end = path.find(';', start);
      if (end == std::string_view::npos) end = path.size();
      std::string_view entry = TrimBlanks(path.substr(start, end - start));
      if (!entry.empty()) entries.push_back(entry);
      start = end + 1;
    }
    return entries;
  }

  // PATH=value, PATH value, PATH ; (none); PATH alone shows it.
  void SetPath(std::string_view rest) {
    rest = TrimLeft(rest);
    if (!rest.empty() && rest.front() == '=') rest.remove_prefix(1);
    rest = TrimBlanks(rest);
    if (rest.empty()) return;
    if (rest == ";") {
      environment_.erase("PATH");
      pathKnown_ = true;
      return;
    }
    std::optional<std::string> value = Expand(rest, environment_);
    if (!value) {
      sink_.Add(lineNumber_, Severity::kNote, "the PATH names a variable that is not set above, not checked");
      pathKnown_ = false;
      return;
    }
    environment_["PATH"] = *value;
    NewPath(*value);
  }

  // Each entry that no earlier PATH of the file had must be a directory.
  void NewPath(const std::string& path) {
    pathKnown_ = true;
    for (std::string_view entry : Entries(path)) {
      if (!checkedEntries_.insert(pc::UpperDos(entry)).second) continue;
      PlacedName folder = Place(entry, environment_, "\\");
      if (sink_.NoteElsewhere(lineNumber_, folder)) continue;
      if (!drive_.DirectoryExists(folder.dosName))
        sink_.Add(lineNumber_, Severity::kWarning, "PATH entry " + folder.shown + " is not a directory on the drive");
    }
  }

  void ChangeDirectory(std::string_view target) {
    if (target.empty()) return;  // CD alone shows the directory
    bool otherDrive = target.size() >= 2 && target[1] == ':' && std::toupper(static_cast<unsigned char>(target[0])) != 'C';
    if (otherDrive) return;  // changes that drive's directory, not C:'s
    bool relative = target.front() != '\\' && !(target.size() >= 2 && target[1] == ':' && target.size() > 2 &&
                                                target[2] == '\\');
    if (relative && !currentDir_) return;
    PlacedName placed = Place(target, environment_, currentDir_.value_or("\\"));
    std::optional<std::string> canonical =
        placed.where == PlacedName::Where::kDriveC ? pc::CanonicalDosName(placed.dosName) : std::nullopt;
    currentDir_ = canonical ? std::optional<std::string>(AsFolder(*canonical)) : std::nullopt;
  }

  FindingSink& sink_;
  DriveLookup& drive_;
  Environment& environment_;
  int lineNumber_ = 0;
  bool onDriveC_ = true;                         // the current drive is C:
  std::optional<std::string> currentDir_{"\\"};  // C:'s current directory, when known
  bool pathKnown_;                               // the PATH holds no unknown variable
  std::set<std::string> checkedEntries_;
};

}  // namespace

void CheckAutoexecLines(const std::vector<SourceLine>& lines, FindingSink& sink, DriveLookup& drive,
                        Environment& environment) {
  AutoexecChecker checker(sink, drive, environment);
  for (const SourceLine& line : lines) checker.Check(line);
}

}  // namespace check

}  // namespace switcher
