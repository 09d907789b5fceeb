/*
 * Edits paths as plain strings, asking for current directories through a callback.
 * NormalizeFileName trims the typed text, finds the dot with FindExtension and hands the shortened
 * name to ExpandPath, which puts drive and directory in front. dotPos counts from 1 while string
 * indexes count from 0, so dotPos is also the index of the first extension character.
 */
#include "editor/store/path_utilities.h"

#include "editor/store/long_string.h"
#include "pc/dos.h"
#include "pc/names/dos_path.h"

namespace editor {
namespace {

// "/" separates as "\" does, in names that have not been normalized yet.
bool IsDirectorySeparator(char ch) { return ch == '\\' || ch == '/'; }
bool IsSeparator(char ch) { return ch == ':' || IsDirectorySeparator(ch); }

std::string WithBackslash(std::string dir) {
  if (dir.empty() || dir.back() != '\\') dir += '\\';
  return dir;
}

bool StartsWithDrive(const std::string& dir) {
  return dir.size() >= 2 && dir[0] >= 'A' && dir[0] <= 'Z' && dir[1] == ':';
}

}  // namespace

CurrentDirectoryFn CurrentDirectoryFromDos(pc::Dos& dos) {
  // The returned function holds a reference to dos, so dos must outlive it.
  return [&dos](int drive) {
    const char letter = drive >= 1 && drive <= 26 ? static_cast<char>('A' + drive - 1) : '\0';
    std::string dir;
    const pc::DosStatus result = dos.CurrentDirectory(letter, dir);
    if (result != pc::kDosOk || !StartsWithDrive(dir)) {
      return std::string(1, letter != '\0' ? letter : 'C') + ":";
    }
    if (dir.size() > 2 && dir.back() == '\\') dir.pop_back();
    return dir;
  };
}

std::string FileNamePart(std::string_view path) {
  if (path.empty()) return {};
  // For a one-character path i starts at -1, and the whole path is returned.
  int i = static_cast<int>(path.size()) - 2;
  while (i >= 0 && !IsSeparator(path[static_cast<std::size_t>(i)])) --i;
  return std::string(path.substr(static_cast<std::size_t>(i + 1)));
}

bool FindExtension(std::string_view name, int& dotPos) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) {
    dotPos = 0;
    return false;
  }
  // Stays set even when the result is false: "A.B\C" gives 2.
  dotPos = static_cast<int>(dot) + 1;
  return name.find_first_of("\\/", dot + 1) == std::string_view::npos;
}

std::optional<std::string> ExpandPath(std::string_view path, const CurrentDirectoryFn& currentDirectory) {
  if (path.size() > kMaxPathLength) return std::nullopt;
  std::string s = pc::WithBackslashes(path);
  std::string result;
  const std::size_t colon = s.find(':');
  if (colon != std::string::npos) {
    if (colon + 1 < s.size() && s[colon + 1] == '\\') return s;
    std::string first = s.substr(0, 1);
    UpcaseString(first);
    // Without a leading letter, as in ":X", this is 0, the current drive.
    const int drive = first[0] >= 'A' && first[0] <= 'Z' ? first[0] - 'A' + 1 : 0;
    s.erase(0, colon + 1);
    result = WithBackslash(currentDirectory(drive)) + s;
  } else if (!s.empty() && s[0] == '\\') {
    result = currentDirectory(0).substr(0, 2) + s;
  } else {
    result = WithBackslash(currentDirectory(0)) + s;
  }
  if (result.size() > kMaxPathLength) return std::nullopt;
  return result;
}

bool NormalizeFileName(std::string& name, const CurrentDirectoryFn& currentDirectory) {
  std::string s = pc::WithBackslashes(name);
  UpcaseString(s);
  s.erase(0, s.find_first_not_of(' ') == std::string::npos ? s.size() : s.find_first_not_of(' '));
  const std::size_t blank = s.find(' ');
  if (blank != std::string::npos) s.erase(blank);
  int dotPos = 0;
  if (FindExtension(s, dotPos)) {
    if (s.size() - static_cast<std::size_t>(dotPos) > 3) s.erase(static_cast<std::size_t>(dotPos) + 3);
  } else {
    // Treats the dot as just past the end, replacing any dot found in a directory name, so the
    // base-name steps below need no second case.
    dotPos = static_cast<int>(s.size()) + 1;
  }
  int i = dotPos - 1;
  while (i > 0 && !IsSeparator(s[static_cast<std::size_t>(i - 1)])) --i;
  // The base name is positions i + 1 to dotPos - 1 (1-based).
  while (dotPos - 1 - i > 8) {
    // Removes the character before the dot: LONGFILENAME.TXT starts with dotPos 13, and four
    // passes leave LONGFILE.TXT with dotPos 9.
    s.erase(static_cast<std::size_t>(dotPos - 2), 1);
    --dotPos;
  }
  const std::optional<std::string> expanded = ExpandPath(s, currentDirectory);
  if (!expanded) return false;
  name = *expanded;
  return true;
}

}  // namespace editor
