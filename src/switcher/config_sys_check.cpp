// The checks of a CONFIG file (see start_file_check.h).
#include "switcher/config_sys_check.h"

#include <cctype>
#include <charconv>

#include "pc/names/dos_path.h"
#include "switcher/config_directives.h"

namespace switcher {

namespace check {

namespace {

constexpr std::string_view kRoot = "\\";

// The line without the prefixes that make DOS ask before it runs a line or
// run it for some menu choices only: FreeDOS "!" and "123?", DR-DOS and
// FreeDOS "?" with an optional "prompt".
std::string_view WithoutPrefixes(std::string_view text) {
  // Blanks go first, then one "!", then digits with their "?", so "!12?DEVICE=A.SYS" comes out as
  // "DEVICE=A.SYS".
  text = TrimLeft(text);
  if (!text.empty() && text.front() == '!') text = TrimLeft(text.substr(1));
  std::size_t digits = 0;
  while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits]))) ++digits;
  // The digit count may be 0, which lets a bare "?" take this branch too. Digits with no "?" right
  // behind them stay in the text.
  if (digits < text.size() && text[digits] == '?') {
    text.remove_prefix(digits + 1);
    if (!text.empty() && text.front() == '"') {
      // A prompt without its closing quote swallows the rest of the line, and Check then passes
      // over the empty text without a finding.
      std::size_t close = text.find('"', 1);
      text = close == std::string_view::npos ? std::string_view() : text.substr(close + 1);
    }
  }
  return TrimLeft(text);
}

bool IsNameCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The whole text, less the blanks around it, must be one decimal number. For "20x" from_chars
// stops at the "x", so the end test refuses it; a number too large for long comes back as an
// error. A leading minus is accepted, a plus is not.
std::optional<long> Number(std::string_view text) {
  text = TrimBlanks(text);
  if (text.empty()) return std::nullopt;
  long value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The values split at commas.
std::vector<std::string_view> Parts(std::string_view value) {
  // Even an empty value gives one part, so callers may read parts[0] without a test. "9,256" gives
  // "9" and "256"; "20," gives "20" and an empty part. The parts are views into the caller's text
  // and must not outlive it.
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t comma = value.find(',', start);
    parts.push_back(TrimBlanks(value.substr(start, comma == std::string_view::npos ? std::string_view::npos
                                                                                      : comma - start)));
    if (comma == std::string_view::npos) return parts;
    start = comma + 1;
  }
}

// Checks one line at a time, with the environment carried from line to line: SET lines go to
// RecordSet with the same object that Place is given for the files of load lines. The members are
// references, so sink, drive and environment must outlive the checker.
class ConfigChecker {
 public:
  ConfigChecker(FindingSink& sink, DriveLookup& drive, Environment& environment)
      : sink_(sink), drive_(drive), environment_(environment) {}

  void Check(const SourceLine& line) {
    std::string_view text = WithoutPrefixes(line.text);
    // These lines, like REM below, leave before CheckLength and so get no finding at whatever
    // length.
    if (text.empty() || text.front() == ';' || text.front() == '[' || text.front() == ':') return;
    std::size_t end = 0;
    while (end < text.size() && IsNameCharacter(text[end])) ++end;
    std::string name = pc::UpperDos(text.substr(0, end));
    std::string_view rest = text.substr(end);
    if (!rest.empty() && rest.front() == '?') rest.remove_prefix(1);  // MS-DOS "DEVICE?=": asks first
    if (name == "REM") return;
    CheckLength(line, sink_);
    // The name is empty when the line starts with a character that is no letter, digit or
    // underscore; the warning then quotes the whole remaining text.
    if (name.empty() || !IsKnownDirective(name)) {
      sink_.Add(line.number, Severity::kWarning,
                "unknown directive \"" + std::string(name.empty() ? TrimBlanks(text) : std::string_view(name)) +
                    "\"");
      return;
    }
    if (IsLoadingDirective(name)) {
      CheckLoaded(line.number, Value(rest, true));
      return;
    }
    // A known directive that has no branch below gets the length check and nothing more.
    std::string_view value = Value(rest, false);
    if (name == "SET") {
      RecordSet(value, line.number, sink_, environment_);
    } else if (name == "FILES" || name == "FILESHIGH") {
      CheckFiles(line.number, name, value);
    } else if (name == "BUFFERS" || name == "BUFFERSHIGH" || name == "HIBUFFERS") {
      CheckBuffers(line.number, name, value);
    } else if (name == "STACKS" || name == "STACKSHIGH") {
      CheckStacks(line.number, name, value);
    } else if (name == "LASTDRIVE" || name == "LASTDRIVEHIGH") {
      CheckLastDrive(line.number, name, value);
    } else if (name == "COUNTRY") {
      CheckCountry(line.number, value);
    }
  }

 private:
  // What follows the directive: after its "=" (with blanks, or switches
  // such as DEVICEHIGH's "/L:1", in front of it), or after blanks.
  static std::string_view Value(std::string_view rest, bool loading) {
    std::string_view trimmed = TrimLeft(rest);
    if (!trimmed.empty() && trimmed.front() == '=') return trimmed.substr(1);
    // The "=" may belong to the directive or to the driver's own arguments. In "/L:1 =A.SYS" only
    // a switch stands before it, so the value is "A.SYS"; in "A.SYS X=1" the word "A.SYS" comes
    // first, so the whole text is the value.
    if (loading) {
      std::size_t equals = trimmed.find('=');
      std::string_view before = trimmed.substr(0, equals);
      std::string_view scan = before;
      // Without an "=" this starts false and stays so, which keeps npos out of the substr below.
      bool switchesOnly = equals != std::string_view::npos;
      for (std::string_view word = NextWord(scan); !word.empty() && switchesOnly; word = NextWord(scan))
        switchesOnly = word.front() == '/';
      if (switchesOnly) return trimmed.substr(equals + 1);
    }
    return trimmed;
  }

  void CheckLoaded(int line, std::string_view value) {
    std::string_view word = WordAfterSwitches(value);
    if (word.empty()) {
      sink_.Add(line, Severity::kError, "no file named to load");
      return;
    }
    // The name is resolved before the drive is asked. When NoteElsewhere returns true the check
    // ends there, so FileExists is not called for that file.
    PlacedName file = Place(word, environment_, kRoot);
    if (sink_.NoteElsewhere(line, file)) return;
    if (!drive_.FileExists(file.dosName)) sink_.Add(line, Severity::kError, file.shown + " is not on the drive");
  }

  void OutOfRange(int line, std::string_view name, std::string_view value, std::string_view range) {
    sink_.Add(line, Severity::kError,
              std::string(name) + "=" + std::string(TrimBlanks(value)) + " is out of range (" + std::string(range) +
                  ")");
  }

  void CheckFiles(int line, std::string_view name, std::string_view value) {
    std::optional<long> files = Number(value);
    // A value that is no number, such as an empty one or "20,5", gets the same finding as a number
    // outside the range.
    if (!files || *files < 8 || *files > 255) OutOfRange(line, name, value, "8 to 255");
  }

  void CheckBuffers(int line, std::string_view name, std::string_view value) {
    std::vector<std::string_view> parts = Parts(value);
    std::optional<long> buffers = Number(parts[0]);
    // FreeDOS takes a negative count: that many, none in the high memory area.
    bool good = buffers && ((*buffers >= 1 && *buffers <= 99) || (*buffers <= -1 && *buffers >= -99));
    // The second part may be left out but not left empty: "20" and "20,8" pass, while "20," fails
    // because Number gives nothing for the empty part.
    if (parts.size() > 2) good = false;
    if (parts.size() == 2) {
      std::optional<long> secondary = Number(parts[1]);
      good = good && secondary && *secondary >= 0 && *secondary <= 8;
    }
    if (!good) OutOfRange(line, name, value, "1 to 99, then optionally 0 to 8");
  }

  void CheckStacks(int line, std::string_view name, std::string_view value) {
    std::vector<std::string_view> parts = Parts(value);
    std::optional<long> count = Number(parts[0]);
    std::optional<long> size = parts.size() == 2 ? Number(parts[1]) : std::nullopt;
    // Both values are required, and each may be 0 or lie in its own range: "9,256" and "0,0" pass,
    // "9" and "4,256" do not.
    bool good = parts.size() == 2 && count && size && (*count == 0 || (*count >= 8 && *count <= 64)) &&
                (*size == 0 || (*size >= 32 && *size <= 512));
    if (!good) OutOfRange(line, name, value, "0 or 8 to 64 stacks, 0 or 32 to 512 bytes each");
  }

  void CheckLastDrive(int line, std::string_view name, std::string_view value) {
    std::string_view drive = TrimBlanks(value);
    // "Z:" is cut to "Z", so a letter passes with or without its colon.
    if (drive.size() == 2 && drive[1] == ':') drive.remove_suffix(1);
    if (drive.size() != 1 || !std::isalpha(static_cast<unsigned char>(drive[0])))
      OutOfRange(line, name, value, "a drive letter A to Z");
  }

  // COUNTRY=country[,[code page][,file]]: numbers of up to three digits.
  void CheckCountry(int line, std::string_view value) {
    std::vector<std::string_view> parts = Parts(value);
    // Digits are tested one by one instead of through Number, because the length counts here and a
    // sign must not pass: "049" is good, "-49" and "0049" are not.
    auto isCode = [](std::string_view part) {
      if (part.empty() || part.size() > 3) return false;
      for (char c : part)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
      return true;
    };
    // The code page may be empty, so "049,,A.SYS" passes. The file may be left out, but a second
    // comma demands one: "049,437," fails on the next test.
    bool good = parts.size() <= 3 && isCode(parts[0]) && (parts.size() < 2 || parts[1].empty() || isCode(parts[1]));
    if (parts.size() == 3 && parts[2].empty()) good = false;
    if (!good)
      sink_.Add(line, Severity::kError,
                "COUNTRY=" + std::string(TrimBlanks(value)) +
                    " is not of the form country[,[code page][,file]] with numbers of up to three digits");
  }

  FindingSink& sink_;
  DriveLookup& drive_;
  Environment& environment_;
};

}  // namespace

void CheckConfigLines(const std::vector<SourceLine>& lines, FindingSink& sink, DriveLookup& drive,
                      Environment& environment) {
  // One checker serves all the lines, in file order, so that a SET line is recorded before the
  // load lines below it are checked.
  ConfigChecker checker(sink, drive, environment);
  for (const SourceLine& line : lines) checker.Check(line);
}

}  // namespace check

}  // namespace switcher
