/*
 * Lends this editor's DOS and message reporting to the file routines that know only FileCalls.
 */
#include "editor/io/file_checks.h"

#include "editor/io/editor.h"
#include "editor/io/file_writing.h"
#include "editor/store/path_utilities.h"
#include "pc/names/dos_path.h"

namespace editor {

FileCalls FileCallsOf(Editor& editor) {
  // Both members refer into the editor, so the result must not outlive it.
  return {editor.pc.dos, [&editor](int number) { editor.store.ReportError(number); }};
}

bool IsDevice(Editor& editor, std::string_view name) {
  FileCalls io = FileCallsOf(editor);
  return IsDevice(io, name);
}

bool FileExists(Editor& editor, std::string_view name) {
  FileCalls io = FileCallsOf(editor);
  return FileExists(io, name);
}

std::string ComparableFileName(Editor& editor, std::string_view name) {
  const std::string upper = pc::UpperDos(name);
  // A relative name is completed from the current directory, so its form can change when that
  // does.
  return ExpandPath(upper, CurrentDirectoryFromDos(editor.pc.dos)).value_or(upper);
}

}  // namespace editor
