// The fixture of the tests of an editor on a virtual PC: the editor made as
// the program makes one (support's editor_rig.h), its only window made with
// the store's own function on a text of given lines, keys pressed on the
// virtual keyboard, and the screen's cells and attributes read back. The
// session's tests (session_fixture.h) use the same helpers over a session.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "../store/store_fixture.h"
#include "editor_rig.h"
#include "editor/store/window_list.h"

namespace editor::testing {

// Rig: support::EditorRig, or support::SessionRig whose session holds the
// editor. Both have vpc and editor.
template <class Rig>
class EditorFixture : public ::testing::Test, protected Rig {
 protected:
  template <class... Arguments>
  explicit EditorFixture(Arguments&&... arguments) : Rig(std::forward<Arguments>(arguments)...) {}

  // The only window, rows topRow to topRow + height - 1, showing the lines
  // (one empty line when none are given); it becomes current.
  EditWindow& Open(const std::vector<std::string>& lines, int topRow = 2, int height = 24) {
    return OpenOn(ed(), lines, topRow, height);
  }

  // A second window after the current one, on rows topRow to topRow +
  // height - 1; with shareText it shows the current window's text.
  EditWindow& AddWindow(int topRow, int height, bool shareText) {
    EditWindow& first = W();
    EditWindow* w = CreateWindow(ed(), static_cast<std::int16_t>(topRow), static_cast<std::int16_t>(height), 1, 1,
                                 kNoName);
    EXPECT_NE(w, nullptr);
    if (shareText) {
      FreeText(ed(), *w);
      w->topLine = w->cursorLine = first.topLine;
      w->textId = first.textId;
    }
    w->prev = &first;
    w->next = first.next;
    first.next->prev = w;
    first.next = w;
    return *w;
  }

  void Fill(EditWindow& w, const std::vector<std::string>& lines) { FillText(ed(), w, lines); }

  EditorState& ed() { return this->editor.store; }
  EditWindow& W() { return *ed().currentWindow; }
  TextLine* Line(int n) { return LineAt(W(), n); }
  std::vector<std::string> Lines() { return TextOf(FirstLineOf(W())); }

  // Keys by name ("Ctrl-K", "F3", "a"; see pc::VirtualKeyboard::Press) and
  // PC text typed as plain keys, available now.
  void Press(std::string_view names) { this->vpc.keyboard.Press(names); }
  void Type(std::string_view text) { this->vpc.keyboard.Type(text); }

  // Screen row r's characters from column first to last; their attributes.
  std::string Row(int row, int first = 1, int last = pc::kScreenColumns) const {
    return this->vpc.RowText(row, first, last);
  }
  std::vector<std::uint8_t> Attributes(int row, int first, int last) const {
    return this->vpc.Attributes(row, first, last);
  }
  std::uint8_t Attribute(int row, int column) const { return this->vpc.video.At(column, row).attribute; }
  // The attributes of a row as one character per cell: t text, b block,
  // s status, m message, ? any other.
  std::string RoleMap(int row, int first = 1, int last = pc::kScreenColumns) const {
    std::string map;
    const AttributeRoles& a = this->editor.video.attributes;
    for (int c = first; c <= last; ++c) {
      const std::uint8_t x = Attribute(row, c);
      map += x == a.text ? 't' : x == a.block ? 'b' : x == a.status ? 's' : x == a.message ? 'm' : '?';
    }
    return map;
  }
};

class EditorTest : public EditorFixture<support::EditorRig> {
 protected:
  explicit EditorTest(SwitcherValues values = {}, EditorSettings settings = {})
      : EditorFixture(std::move(values), settings) {}
};

}  // namespace editor::testing
