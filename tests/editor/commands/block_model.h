// A plain string model of copy, move and delete block for the randomized
// tests: each text flattened into one string (lines joined by '\n', the
// lines the block and cursor stand on padded with blanks up to their
// columns), the block cut out as a substring and put at the cursor's
// offset, and the result split into lines without trailing blanks.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "editor/store/block_markers.h"
#include "editor/store/window_list.h"
#include "../store/store_fixture.h"

namespace editor::testing {

enum class BlockOp { Copy, Move, Delete };

using TextLines = std::vector<std::string>;

struct FlatText {
  std::string s;
  std::vector<std::size_t> lineStart;
};

inline FlatText Flatten(TextLines lines, const std::map<int, int>& padTo) {
  for (const auto& [line, column] : padTo) {
    if (static_cast<int>(lines[line].size()) < column - 1) lines[line].resize(column - 1, ' ');
  }
  FlatText f;
  for (const std::string& l : lines) {
    f.lineStart.push_back(f.s.size());
    f.s += l;
    f.s += '\n';
  }
  f.s.pop_back();
  return f;
}

inline TextLines Unflatten(const std::string& s) {
  TextLines lines(1);
  for (char ch : s) {
    if (ch == '\n') {
      lines.emplace_back();
    } else {
      lines.back() += ch;
    }
  }
  for (std::string& l : lines) l.erase(l.find_last_not_of(' ') + 1);
  return lines;
}

inline std::vector<EditWindow*> WindowList(EditorState& ed) {
  std::vector<EditWindow*> all;
  ForEachWindowFrom(ed.firstWindow, [&](EditWindow& w) { all.push_back(&w); });
  return all;
}

inline std::vector<TextLines> WindowTexts(EditorState& ed) {
  std::vector<TextLines> texts;
  for (EditWindow* w : WindowList(ed)) texts.push_back(TextOf(FirstLineOf(*w)));
  return texts;
}

// The first window whose text holds the line, and the line's index there.
inline std::pair<int, int> Locate(EditorState& ed, const TextLine* line) {
  const auto all = WindowList(ed);
  for (std::size_t i = 0; i < all.size(); ++i) {
    int n = 0;
    for (const TextLine* p = FirstLineOf(*all[i]); p != nullptr; p = p->next, ++n) {
      if (p == line) return {static_cast<int>(i), n};
    }
  }
  return {-1, -1};
}

// Does the command do nothing, without a message, for this block and cursor.
inline bool BlockCommandDoesNothing(const EditorState& ed, BlockOp op) {
  if (!BlockDefined(ed) || !BlockValid(ed)) return true;
  const EditWindow& w = *ed.currentWindow;
  return op != BlockOp::Delete && InBlock(ed, w.cursorLine, std::max<int>(w.cursorColumn, 1), op == BlockOp::Copy);
}

// The block's characters as one string.
inline std::string BlockString(EditorState& ed) {
  const auto [wb, lb] = Locate(ed, ed.blockBegin.line);
  const auto [we, le] = Locate(ed, ed.blockEnd.line);
  if (wb < 0 || wb != we) return "<block not in one text>";
  std::map<int, int> pad = {{lb, ed.blockBegin.column}};
  pad[le] = std::max(pad[le], static_cast<int>(ed.blockEnd.column));
  const FlatText f = Flatten(TextOf(FirstLineOf(*WindowList(ed)[wb])), pad);
  const std::size_t ob = f.lineStart[lb] + ed.blockBegin.column - 1;
  const std::size_t oe = f.lineStart[le] + ed.blockEnd.column - 1;
  return oe >= ob ? f.s.substr(ob, oe - ob) : "<end before begin>";
}

// What the command makes of every window's text (windows of one text get
// the same), with the block's text.
struct BlockModel {
  std::vector<TextLines> texts;
  std::string piece;
};

inline BlockModel ModelBlockCommand(EditorState& ed, BlockOp op) {
  BlockModel m{WindowTexts(ed), {}};
  const auto all = WindowList(ed);
  const auto [wb, lb] = Locate(ed, ed.blockBegin.line);
  const auto [we, le] = Locate(ed, ed.blockEnd.line);
  const auto [wc, lc] = Locate(ed, ed.currentWindow->cursorLine);
  const bool sameText = all[wc]->textId == all[wb]->textId;
  const int cc = std::max<int>(ed.currentWindow->cursorColumn, 1);
  std::map<int, int> pad = {{lb, ed.blockBegin.column}};
  pad[le] = std::max(pad[le], static_cast<int>(ed.blockEnd.column));
  if (sameText) pad[lc] = std::max(pad[lc], cc);
  FlatText block = Flatten(m.texts[wb], pad);
  const std::size_t ob = block.lineStart[lb] + ed.blockBegin.column - 1;
  const std::size_t oe = block.lineStart[le] + ed.blockEnd.column - 1;
  m.piece = block.s.substr(ob, oe - ob);
  auto setText = [&](int window, const std::string& flat) {
    for (std::size_t i = 0; i < all.size(); ++i) {
      if (all[i]->textId == all[window]->textId) m.texts[i] = Unflatten(flat);
    }
  };
  if (op == BlockOp::Delete) {
    block.s.erase(ob, oe - ob);
    setText(wb, block.s);
    return m;
  }
  FlatText target = sameText ? block : Flatten(m.texts[wc], {{lc, cc}});
  std::size_t oc = target.lineStart[lc] + cc - 1;
  if (op == BlockOp::Move) {
    if (sameText) {
      target.s.erase(ob, oe - ob);
      if (oc >= oe) oc -= oe - ob;
    } else {
      block.s.erase(ob, oe - ob);
      setText(wb, block.s);
    }
  }
  target.s.insert(oc, m.piece);
  setText(wc, target.s);
  return m;
}

}  // namespace editor::testing
