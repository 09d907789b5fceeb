/*
 * Converts between strings and the store's linked lines. Text sits in a line's buffer from
 * position 1, so reads and writes skip position 0. Filling goes through PutText, which grows a
 * line before copying.
 */
#include "store_text.h"

#include <cstring>

#include "editor/store/line_memory.h"
#include "editor/store/text_line.h"
#include "editor/store/window_list.h"

namespace support {

using editor::EditorState;
using editor::EditWindow;
using editor::TextLine;

std::string Text(const TextLine& line) {
  return std::string(reinterpret_cast<const char*>(line.text.get()) + 1,
                     static_cast<std::size_t>(editor::LineLength(line)));
}

std::vector<std::string> TextOf(const TextLine* first) {
  std::vector<std::string> lines;
  for (const TextLine* p = first; p != nullptr; p = p->next) lines.push_back(Text(*p));
  return lines;
}

// Any n below 2 gives the first line.
TextLine* LineAt(const EditWindow& w, int n) {
  TextLine* p = editor::FirstLineOf(w);
  for (int i = 1; i < n && p != nullptr; ++i) p = p->next;
  return p;
}

// Characters beyond the end of s are left as they were, so a longer old text keeps its tail.
bool PutText(EditorState& ed, TextLine& line, std::string_view s) {
  if (!editor::GrowLine(ed, line, static_cast<int>(s.size()))) return false;
  std::memcpy(line.text.get() + 1, s.data(), s.size());
  return true;
}

// The first string goes into the existing top line and each other into a new line after it; lines
// placed before a refusal stay.
bool FillText(EditorState& ed, EditWindow& w, const std::vector<std::string>& lines) {
  TextLine* last = w.topLine;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) {
      TextLine* line = editor::AllocLine(ed, 1);
      if (line == nullptr) return false;
      editor::InsertLineAfter(*last, *line);
      last = line;
    }
    if (!PutText(ed, *last, lines[i])) return false;
  }
  return true;
}

}  // namespace support
