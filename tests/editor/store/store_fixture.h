// Helpers for the text-store tests: an editor with one window on a text
// built from strings, reading lines back, and a picture of everything a
// refused operation must leave alone.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "editor/store/editor_state.h"
#include "editor/store/line_memory.h"
#include "editor/store/text_line.h"
#include "editor/store/window_list.h"

namespace editor::testing {

// The characters of a line, positions 1 to its length.
inline std::string Text(const TextLine& line) {
  const int len = LineLength(line);
  return std::string(reinterpret_cast<const char*>(line.text.get()) + 1, static_cast<std::size_t>(len));
}

// Writes s at position 1 of the line, growing it as needed.
inline void Put(EditorState& ed, TextLine& line, std::string_view s) {
  ASSERT_TRUE(GrowLine(ed, line, static_cast<int>(s.size())));
  std::memcpy(line.text.get() + 1, s.data(), s.size());
}

inline std::vector<std::string> TextOf(const TextLine* first) {
  std::vector<std::string> lines;
  for (const TextLine* p = first; p != nullptr; p = p->next) lines.push_back(Text(*p));
  return lines;
}

// The window's text (one blank line, as a new window has) takes the lines.
inline void FillText(EditorState& ed, EditWindow& w, const std::vector<std::string>& lines) {
  TextLine* last = w.topLine;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) {
      TextLine* line = AllocLine(ed, 1);
      ASSERT_NE(line, nullptr);
      InsertLineAfter(*last, *line);
      last = line;
    }
    Put(ed, *last, lines[i]);
  }
}

inline TextLine* LineAt(const EditWindow& w, int n) {
  TextLine* p = FirstLineOf(w);
  for (int i = 1; i < n && p != nullptr; ++i) p = p->next;
  return p;
}

// Everything a refused operation must leave as it was.
struct Picture {
  std::vector<std::string> text;
  std::vector<int> capacities;
  std::vector<std::uint16_t> flags;
  TextPosition blockBegin, blockEnd;
  bool blockHidden;
  std::array<TextPosition, kMarkerCount> markers;
  std::size_t bytesInUse;
  friend bool operator==(const Picture&, const Picture&) = default;
};

inline Picture TakePicture(const EditorState& ed, const TextLine* first) {
  Picture p{TextOf(first), {}, {}, ed.blockBegin, ed.blockEnd, ed.blockHidden, ed.markers, ed.budget.BytesInUse()};
  for (const TextLine* l = first; l != nullptr; l = l->next) {
    p.capacities.push_back(l->capacity());
    p.flags.push_back(l->flags);
  }
  return p;
}

// An editor whose only window (rows 2 to 25) shows the given lines, and
// which records the messages it reports.
class StoreTest : public ::testing::Test {
 protected:
  explicit StoreTest(EditorSettings settings = {}) : ed(settings) {
    ed.reporter = [this](int n) { messages.push_back(n); };
  }

  EditWindow& Open(const std::vector<std::string>& lines, int topRow = 2, int height = 24) {
    EditWindow* w = OpenOnlyWindow(ed, static_cast<std::int16_t>(topRow), static_cast<std::int16_t>(height), kNoName);
    EXPECT_NE(w, nullptr);
    Fill(*w, lines);
    return *w;
  }

  void Fill(EditWindow& w, const std::vector<std::string>& lines) { FillText(ed, w, lines); }

  // Takes every byte the budget has left, free blocks included; Release
  // gives them back.
  std::vector<HeapBlock> Exhaust() {
    std::vector<HeapBlock> taken;
    while (ed.budget.FreeBlockCount() > 0) taken.push_back(ed.budget.Allocate(ed.budget.LargestFreeBlock()));
    if (ed.budget.Top() > ed.budget.HighWater()) {
      taken.push_back(ed.budget.Allocate(ed.budget.Top() - ed.budget.HighWater()));
    }
    return taken;
  }
  void Release(const std::vector<HeapBlock>& blocks) {
    for (HeapBlock b : blocks) ed.budget.Release(b);
  }

  TextLine* Line(int n) { return LineAt(*ed.currentWindow, n); }
  std::vector<std::string> Lines() { return TextOf(FirstLineOf(*ed.currentWindow)); }
  Picture Now() { return TakePicture(ed, FirstLineOf(*ed.currentWindow)); }

  EditorState ed;
  std::vector<int> messages;
};

}  // namespace editor::testing
