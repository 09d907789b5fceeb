// The editor's path routines on any name, with the current directory of
// drive C: at the root, one level down or deep enough that little fits:
// a result is never longer than 64 characters, a name that would be is
// refused rather than cut, and a cleaned name is an absolute 8.3 name.
#include <cstdint>
#include <string>

#include "editor/store/path_utilities.h"
#include "fuzz_check.h"
#include "pc/names/dos_path.h"

namespace {

const std::string kDirectories[] = {"C:", "C:\\BOOTFLIP", "C:\\" + std::string(30, 'D') + "\\" + std::string(25, 'E')};

bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

bool IsSeparator(char c) { return c == ':' || c == '\\' || c == '/'; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string& current = kDirectories[data[0] % 3];
  // Other drives are at their roots.
  editor::CurrentDirectoryFn currentDirectory = [&](int drive) {
    if (drive == 0 || drive == 3) return current;
    return std::string(1, static_cast<char>('A' + (drive >= 1 && drive <= 26 ? drive - 1 : 2))) + ":";
  };
  const std::string name(reinterpret_cast<const char*>(data + 1), size - 1);

  std::string part = editor::FileNamePart(name);
  FUZZ_CHECK(EndsWith(name, part));
  for (std::size_t i = 0; i + 1 < part.size(); ++i) FUZZ_CHECK(!IsSeparator(part[i]));

  int dotPos = -1;
  bool hasExtension = editor::FindExtension(name, dotPos);
  FUZZ_CHECK(dotPos >= 0 && dotPos <= static_cast<int>(name.size()));
  if (dotPos == 0) FUZZ_CHECK(name.find('.') == std::string::npos && !hasExtension);
  if (dotPos > 0) FUZZ_CHECK(name.rfind('.') == static_cast<std::size_t>(dotPos - 1));

  std::optional<std::string> expanded = editor::ExpandPath(name, currentDirectory);
  const std::size_t colon = name.find(':');
  const std::string tail = colon == std::string::npos ? name : name.substr(colon + 1);
  if (expanded) {
    FUZZ_CHECK(expanded->size() <= editor::kMaxPathLength);
    FUZZ_CHECK(EndsWith(*expanded, pc::WithBackslashes(tail)));  // never cut; "/" is a backslash
  } else {
    // Refused only when the whole would not fit: the path itself, or the
    // directory it is put under (at most the current one) with it.
    FUZZ_CHECK(name.size() > editor::kMaxPathLength || current.size() + 1 + tail.size() > editor::kMaxPathLength ||
               tail.size() + 3 > editor::kMaxPathLength);
  }

  std::string cleaned = name;
  if (!editor::NormalizeFileName(cleaned, currentDirectory)) {
    FUZZ_CHECK(cleaned == name);
    return 0;
  }
  FUZZ_CHECK(cleaned.size() <= editor::kMaxPathLength);
  FUZZ_CHECK(cleaned.find(' ') == std::string::npos);
  for (char c : cleaned) FUZZ_CHECK(!(c >= 'a' && c <= 'z'));
  std::string last = cleaned.substr(cleaned.find_last_of(":\\") + 1);
  std::size_t dot = last.rfind('.');
  FUZZ_CHECK((dot == std::string::npos ? last.size() : dot) <= 8);
  if (dot != std::string::npos) FUZZ_CHECK(last.size() - dot - 1 <= 3);
  return 0;
}
