/*
 * Supplies the text handling and the shared rules for checking start-up files line by line.
 * SplitLines cuts the text into numbered views, NextWord and WordAfterSwitches take words off the
 * front of a view, and Expand and Place turn a word into a DOS name or a reason not to look it up.
 * RecordSet changes the Environment that later Expand calls read, so lines must be handled in file
 * order.
 */
#include "switcher/check_rules.h"

#include "pc/names/dos_path.h"

namespace switcher::check {

namespace {

constexpr char kCtrlZ = 0x1A;

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

std::vector<SourceLine> SplitLines(std::string_view text) {
  // DOS takes Ctrl-Z as the end of a text file. Without one, find gives npos and substr keeps
  // everything.
  text = text.substr(0, text.find(kCtrlZ));
  std::vector<SourceLine> lines;
  int number = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back({++number, line});
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimLeft(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  return text;
}

std::string_view TrimBlanks(std::string_view text) {
  text = TrimLeft(text);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// A quoted word loses its quotes and may hold blanks; without a closing quote it takes all the
// rest. Otherwise a slash after the first character also ends the word, so "/A/B PROG" gives "/A",
// "/B" and "PROG" in turn.
std::string_view NextWord(std::string_view& rest) {
  rest = TrimLeft(rest);
  std::string_view word;
  if (!rest.empty() && rest.front() == '"') {
    std::size_t close = rest.find('"', 1);
    word = rest.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1);
    rest = close == std::string_view::npos ? std::string_view() : rest.substr(close + 1);
    return word;
  }
  std::size_t end = 0;
  while (end < rest.size() && !IsBlank(rest[end]) && !(end > 0 && rest[end] == '/')) ++end;
  word = rest.substr(0, end);
  rest.remove_prefix(end);
  return word;
}

std::string_view WordAfterSwitches(std::string_view& rest) {
  std::string_view word = NextWord(rest);
  while (!word.empty() && word.front() == '/') word = NextWord(rest);
  return word;
}

// With TEMP set to C:\T, "%temp%\A" becomes "C:\T\A", and "%%" becomes one percent sign. An
// unclosed % or an unset name gives nullopt. Names are looked up in upper case, the form RecordSet
// stores, and inserted values are not expanded again.
std::optional<std::string> Expand(std::string_view text, const Environment& environment) {
  std::string out;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t open = text.find('%', at);
    if (open == std::string_view::npos) {
      out += text.substr(at);
      break;
    }
    out += text.substr(at, open - at);
    std::size_t close = text.find('%', open + 1);
    if (close == std::string_view::npos) return std::nullopt;
    if (close == open + 1) {
      out += '%';
    } else {
      auto value = environment.find(pc::UpperDos(text.substr(open + 1, close - open - 1)));
      if (value == environment.end()) return std::nullopt;
      out += value->second;
    }
    at = close + 1;
  }
  return out;
}

// currentDir must end in a backslash because the name is appended as it is: "SUB\A.EXE" with
// "\GAMES\" gives "\GAMES\SUB\A.EXE". A drive prefix is dropped first, so "C:A.EXE" is also taken
// from currentDir.
PlacedName Place(std::string_view name, const Environment& environment, std::string_view currentDir) {
  PlacedName placed;
  std::optional<std::string> expanded = Expand(name, environment);
  if (!expanded) {
    placed.where = PlacedName::Where::kUnknownVariable;
    placed.shown = std::string(name);
    return placed;
  }
  placed.shown = *expanded;
  std::string_view rest = placed.shown;
  if (rest.size() >= 2 && rest[1] == ':' && IsLetter(rest[0])) {
    char drive = static_cast<char>(pc::UpperDos(rest.substr(0, 1))[0]);
    if (drive == 'Z') placed.where = PlacedName::Where::kEmulatorDrive;
    if (drive != 'C' && drive != 'Z') placed.where = PlacedName::Where::kOtherDrive;
    rest.remove_prefix(2);
  }
  if (!rest.empty() && (rest.front() == '\\' || rest.front() == '/'))
    placed.dosName = std::string(rest);
  else
    placed.dosName = std::string(currentDir) + std::string(rest);
  return placed;
}

// Only the part after the last backslash or colon counts, so "C:\A.B\PROG" has no extension.
bool HasExtension(std::string_view name) {
  std::size_t lastPart = name.find_last_of("\\:");
  std::string_view part = lastPart == std::string_view::npos ? name : name.substr(lastPart + 1);
  return part.find('.') != std::string_view::npos;
}

// True means the name cannot be looked up on drive C: and a note has been added, so the caller
// skips its own test.
bool FindingSink::NoteElsewhere(int line, const PlacedName& name) {
  switch (name.where) {
    case PlacedName::Where::kDriveC:
      return false;
    case PlacedName::Where::kOtherDrive:
      Add(line, Severity::kNote, name.shown + " is on drive " + pc::UpperDos(name.shown.substr(0, 2)) + ", not checked");
      return true;
    case PlacedName::Where::kEmulatorDrive:
      Add(line, Severity::kNote, name.shown + " is on the emulator's drive Z:, not checked");
      return true;
    case PlacedName::Where::kUnknownVariable:
      Add(line, Severity::kNote, name.shown + " names a variable that is not set above, not checked");
      return true;
  }
  return false;
}

void CheckLength(const SourceLine& line, FindingSink& sink) {
  if (line.text.size() <= kDosLineLimit) return;
  sink.Add(line.number, Severity::kWarning,
           "the line is " + std::to_string(line.text.size()) + " characters long; DOS reads only the first " +
               std::to_string(kDosLineLimit));
}

// Returns the upper-case name even when an empty value erased the variable, so that a caller can
// react to a change of PATH; without a name before "=" it returns an empty string.
std::string RecordSet(std::string_view assignment, int line, FindingSink& sink, Environment& environment) {
  assignment = TrimLeft(assignment);
  std::size_t equals = assignment.find('=');
  if (equals == std::string_view::npos || equals == 0) return {};
  std::string_view name = assignment.substr(0, equals);
  std::string_view value = assignment.substr(equals + 1);
  if (IsBlank(name.back()) || (!value.empty() && IsBlank(value.front())))
    sink.Add(line, Severity::kWarning,
             "blanks around \"=\" are kept: the variable is \"" + pc::UpperDos(name) + "\" and its value \"" +
                 std::string(value) + "\"");
  std::string upper = pc::UpperDos(name);
  if (value.empty())
    environment.erase(upper);
  else
    environment[upper] = std::string(value);
  return upper;
}

}  // namespace switcher::check
