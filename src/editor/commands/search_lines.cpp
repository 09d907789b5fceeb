#include "editor/commands/search_lines.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>
#include <string>

#include "editor/store/long_string.h"
#include "editor/store/text_line.h"

namespace editor {
namespace {

// The most characters a line can hold (the largest buffer less position 0).
constexpr int kLongestLine = kLargestBufferSize - 1;

// The positions of one line a search compares (1 to End()) and the
// whole-word test on them.
class SearchedLine {
 public:
  SearchedLine(std::span<const std::uint8_t> bytes, int end) : bytes_(bytes), end_(end) {}

  int End() const { return end_; }
  std::span<const std::uint8_t> View() const { return bytes_; }

  // A delimiter (or the line's start or end) on both sides of the
  // occurrence at p.
  bool IsWholeWord(int p, int length) const {
    const bool before = p == 1 || IsSearchDelimiter(bytes_[static_cast<std::size_t>(p) - 1]);
    const bool after = p + length - 1 >= end_ || IsSearchDelimiter(bytes_[static_cast<std::size_t>(p + length)]);
    return before && after;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  int end_;
};

// One line copied for matching: its characters at positions 1 to length,
// then CR LF when another line follows (blanks on the last line). Only the
// line's own characters are read from its buffer; only the positions
// written are ever read, so the copy starts uninitialised.
class WorkLine {
 public:
  SearchedLine Load(const TextLine& line, int length, bool upperCase) {
    bytes_[0] = kBlank;
    std::memcpy(bytes_.data() + 1, line.text.get() + 1, static_cast<std::size_t>(length));
    const bool more = line.next != nullptr;
    bytes_[length + 1] = more ? '\r' : kBlank;
    bytes_[length + 2] = more ? '\n' : kBlank;
    const int end = length + 2;
    const std::span<std::uint8_t> copy(bytes_.data(), static_cast<std::size_t>(end) + 1);
    if (upperCase) UpcaseSpan(copy, end);
    return {copy, end};
  }

 private:
  std::array<std::uint8_t, kLongestLine + 3> bytes_;
};

// The characters after a line's text (CR LF, or blanks after the last line)
// can only be part of an occurrence whose last character is one of them.
bool MayReachLineEnd(std::string_view pattern) {
  const char last = pattern.back();
  return last == '\r' || last == '\n' || last == static_cast<char>(kBlank);
}

// What the search compares of the line. Matching case, with a pattern that
// cannot take in the line end, the line's own characters are searched where
// they are: an occurrence ending at the text's end has a delimiter (CR or a
// blank) after it, as in the copy. Otherwise the work copy is made.
SearchedLine LineToSearch(const TextLine& line, bool copyNeeded, bool upperCase, WorkLine& work) {
  const int length = std::min<int>(LineLength(line), kLongestLine);
  if (copyNeeded) return work.Load(line, length, upperCase);
  return {std::span<const std::uint8_t>(line.text.get(), static_cast<std::size_t>(length) + 1), length};
}

int FindInLine(const SearchedLine& work, int column, std::string_view pattern, const SearchOptions& options) {
  const int length = static_cast<int>(pattern.size());
  const auto view = work.View();
  if (!options.backwards) {
    int p = FindForward(view, std::max(column, 1), work.End(), pattern);
    while (p != 0 && options.wholeWord && !work.IsWholeWord(p, length)) {
      p = FindForward(view, p + 1, work.End(), pattern);
    }
    return p;
  }
  if (column < 1) return 0;
  int p = FindBackward(view, std::min(column, work.End()), pattern);
  while (p != 0 && options.wholeWord && !work.IsWholeWord(p, length)) {
    p = FindBackward(view, p + length - 2, pattern);
  }
  return p;
}

// Inside the block, both ends included, for a line known to lie on the
// block's lines: only the end lines' columns need a look.
bool StartsInBlock(const EditorState& ed, const TextLine* line, int column) {
  if (line == ed.blockBegin.line && column < ed.blockBegin.column) return false;
  if (line == ed.blockEnd.line && column > ed.blockEnd.column) return false;
  return true;
}

}  // namespace

SearchMatch SearchLines(const EditorState& ed, TextLine* line, int column, std::string_view searchText,
                        const SearchOptions& options, SearchProgress& progress) {
  std::string pattern(searchText.substr(0, kMaxSearchText));
  if (pattern.empty()) return {};
  if (options.ignoreCase) UpcaseString(pattern);
  const TextLine* limitLine = nullptr;
  if (options.limit) {
    if (ed.blockBegin.line == nullptr || ed.blockEnd.line == nullptr) return {};
    limitLine = options.backwards ? ed.blockBegin.line : ed.blockEnd.line;
  }
  // Starting on the limit line counts as having reached it: nothing past it
  // can lie in the block.
  bool limitReached = limitLine != nullptr && line == limitLine;
  const bool copyNeeded = options.ignoreCase || MayReachLineEnd(pattern);
  WorkLine work;
  for (TextLine* p = line; p != nullptr;) {
    if (progress.Aborted()) return {nullptr, 0, true};
    const SearchedLine searched = LineToSearch(*p, copyNeeded, options.ignoreCase, work);
    if (const int found = FindInLine(searched, column, pattern, options); found != 0) {
      if (limitLine != nullptr && !StartsInBlock(ed, p, found)) return {};
      return {p, static_cast<Column>(found), false};
    }
    if (limitReached) return {};
    if (options.backwards) {
      p = p->prev;
      if (p != nullptr) column = std::min<int>(LineLength(*p), kLongestLine) + 2;
    } else {
      p = p->next;
      column = 1;
    }
    if (p != nullptr && p == limitLine) limitReached = true;
  }
  return {};
}

}  // namespace editor
