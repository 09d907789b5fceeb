// What undo must give back, taken from the store: every window's text, the
// cursor, the block and the markers, each place as line number and column.
#pragma once

#include <array>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "block_model.h"
#include "editor/store/cursor_bookkeeping.h"
#include "editor/store/editor_state.h"
#include "editor/store/window_list.h"

namespace editor::testing {

using Place = std::pair<int, int>;  // line number (0: not set), column

// Equality is the defaulted one, so a single differing line, place or flag makes two pictures
// unequal. The top line and the cursor's row are not kept, so a test that depends on them checks
// them itself.
struct EditorPicture {
  std::vector<TextLines> texts;
  Place cursor;
  Place blockBegin, blockEnd;
  bool blockHidden = true;
  std::array<Place, kMarkerCount> markers{};
  friend bool operator==(const EditorPicture&, const EditorPicture&) = default;
};

inline Place PlaceOf(const TextPosition& p) {
  return p.IsSet() ? Place{LineNumberOf(*p.line), p.column} : Place{0, 0};
}

inline EditorPicture TakePicture(EditorState& ed) {
  EditorPicture picture;
  picture.texts = WindowTexts(ed);
  picture.cursor = {LineNumberOf(*ed.currentWindow->cursorLine), ed.currentWindow->cursorColumn};
  picture.blockBegin = PlaceOf(ed.blockBegin);
  picture.blockEnd = PlaceOf(ed.blockEnd);
  // Without a block begin the block counts as hidden whatever the raw flag says, so two states
  // that differ only in that flag while no block is set still compare equal.
  picture.blockHidden = ed.blockHidden || !ed.blockBegin.IsSet();
  for (int m = 0; m < kMarkerCount; ++m) picture.markers[m] = PlaceOf(ed.markers[m]);
  return picture;
}

// Place is an alias of std::pair, so argument-dependent lookup does not reach this operator; the
// printer below finds it because it sits in the same namespace.
inline std::ostream& operator<<(std::ostream& out, const Place& p) {
  return out << p.first << ":" << p.second;
}

inline std::ostream& operator<<(std::ostream& out, const EditorPicture& p) {
  for (const TextLines& text : p.texts) {
    out << "[";
    for (const std::string& line : text) out << "\"" << line << "\" ";
    out << "] ";
  }
  out << "cursor " << p.cursor << " block " << p.blockBegin << "-" << p.blockEnd << (p.blockHidden ? " hidden" : "")
      << " markers";
  for (const Place& m : p.markers) out << " " << m;
  return out;
}

}  // namespace editor::testing
