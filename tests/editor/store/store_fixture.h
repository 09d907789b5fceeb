// The text-store tests' fixture: a store with one window on a text built
// from strings (support's store_text.h, the one way every test level builds
// one), reading lines back, and a picture of everything a refused operation
// must leave alone.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "editor/store/editor_state.h"
#include "editor/store/line_memory.h"
#include "editor/store/text_line.h"
#include "editor/store/window_list.h"
#include "store_text.h"

namespace editor::testing {

using support::LineAt;
using support::Text;
using support::TextOf;

// Writes s at position 1 of the line, growing it as needed.
inline void Put(EditorState& ed, TextLine& line, std::string_view s) { ASSERT_TRUE(support::PutText(ed, line, s)); }

// The window's text (one blank line, as a new window has) takes the lines.
inline void FillText(EditorState& ed, EditWindow& w, const std::vector<std::string>& lines) {
  ASSERT_TRUE(support::FillText(ed, w, lines));
}

// The store's only window, rows topRow to topRow + height - 1, showing the
// lines (one empty line when none are given); it becomes current.
inline EditWindow& OpenOn(EditorState& ed, const std::vector<std::string>& lines, int topRow = 2, int height = 24) {
  EditWindow* w = OpenOnlyWindow(ed, static_cast<std::int16_t>(topRow), static_cast<std::int16_t>(height), kNoName);
  EXPECT_NE(w, nullptr);
  FillText(ed, *w, lines);
  return *w;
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
    return OpenOn(ed, lines, topRow, height);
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
