// DOS path routines: the file-name part of a path, the extension's dot,
// making a path absolute, and cleaning a typed name into an absolute 8.3
// name. Paths hold at most 64 characters; a result that would be longer is
// refused, never cut.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace pc {
class Dos;
}

namespace editor {

inline constexpr std::size_t kMaxPathLength = 64;

// The current directory of a drive (0 the current drive, 1 A to 26 Z), as
// "C:" for the root or "C:\DIR\SUB" below it: no trailing backslash.
using CurrentDirectoryFn = std::function<std::string(int drive)>;

// The current directories the platform's DOS reports, converted to the form
// above. A drive whose directory cannot be read counts as at its root.
CurrentDirectoryFn CurrentDirectoryFromDos(pc::Dos& dos);

// The part after the last colon or backslash, the last character itself not
// examined (so "C:\DIR\" gives "DIR\"); empty for an empty path.
std::string FileNamePart(std::string_view path);
// dotPos := 1-based position of the last dot, 0 if none; true when there is
// a dot with no backslash after it.
bool FindExtension(std::string_view name, int& dotPos);
// The path made absolute with drive, colon and full directory in front.
// Nullopt when the path or the result is longer than 64 characters.
std::optional<std::string> ExpandPath(std::string_view path, const CurrentDirectoryFn& currentDirectory);
// Upper-cased, leading blanks removed, cut at the first blank, extension cut
// to 3 and base name to 8 characters, then made absolute. False (name
// unchanged) when the result would be longer than 64 characters; the
// file-name prompt then refuses it with message 122.
bool NormalizeFileName(std::string& name, const CurrentDirectoryFn& currentDirectory);

}  // namespace editor
