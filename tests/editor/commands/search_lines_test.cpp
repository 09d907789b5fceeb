// The search core: option letters, whole words, forwards and backwards over
// lines, the line end as CR LF, the block limit and aborting.
#include <gtest/gtest.h>

#include <string>

#include "editor/commands/search_lines.h"
#include "editor/commands/search_options.h"
#include "search_fixture.h"

namespace editor {
namespace {

using testing::CountingProgress;
using testing::StoreTest;

TEST(SearchOptionsTest, LettersSetTheirFlagsAndOthersAreIgnored) {
  struct Case {
    const char* letters;
    bool ignoreCase, backwards, wholeWord, global, limit, ask;
  };
  const Case cases[] = {
      {"", false, false, false, false, false, true},
      {"u", true, false, false, false, false, true},
      {"GN", false, false, false, true, false, false},
      {"bwl", false, true, true, false, true, true},
      {"xyz 9!", false, false, false, false, false, true},
      {"UWBGLN", true, true, true, true, true, false},
  };
  for (const Case& c : cases) {
    const SearchOptions o = ParseSearchOptions(c.letters);
    EXPECT_EQ(o.ignoreCase, c.ignoreCase) << c.letters;
    EXPECT_EQ(o.backwards, c.backwards) << c.letters;
    EXPECT_EQ(o.wholeWord, c.wholeWord) << c.letters;
    EXPECT_EQ(o.global, c.global) << c.letters;
    EXPECT_EQ(o.limit, c.limit) << c.letters;
    EXPECT_EQ(o.ask, c.ask) << c.letters;
  }
}

TEST(SearchOptionsTest, DelimitersAreTheThirtyFourCharacters) {
  const std::string delimiters = " \t\r\n',./?;:\"<>[]{}-=\\+|()*%@&^$#!~";
  for (int ch = 0; ch < 256; ++ch) {
    const bool listed = ch != 0 && delimiters.find(static_cast<char>(ch)) != std::string::npos;
    EXPECT_EQ(IsSearchDelimiter(static_cast<std::uint8_t>(ch)), listed) << ch;
  }
}

class SearchLinesTest : public StoreTest {
 protected:
  SearchMatch Search(int line, int column, std::string_view text, std::string_view letters) {
    return SearchLines(ed, Line(line), column, text, ParseSearchOptions(letters), progress);
  }
  // (line number, column) of a match, (0, 0) for none.
  std::pair<int, int> Where(const SearchMatch& m) {
    if (m.line == nullptr) return {0, 0};
    int n = 1;
    for (const TextLine* p = FirstLineOf(*ed.currentWindow); p != m.line; p = p->next) ++n;
    return {n, m.column};
  }
  CountingProgress progress;
};

TEST_F(SearchLinesTest, ForwardsAndBackwardsOverLines) {
  Open({"abc abc", "xx abc", "", "abc"});
  struct Case {
    int line, column;
    const char* letters;
    std::pair<int, int> found;
  };
  const Case cases[] = {
      {1, 1, "", {1, 1}},
      {1, 2, "", {1, 5}},
      {1, 6, "", {2, 4}},
      {2, 5, "", {4, 1}},
      {4, 2, "", {0, 0}},
      // Backwards: the last occurrence ending at or before the column.
      {2, 6, "B", {2, 4}},
      {2, 5, "B", {1, 5}},
      {1, 6, "B", {1, 1}},
      {1, 2, "B", {0, 0}},
      {4, 3, "B", {4, 1}},
      // A column past the end of the line searches the whole line.
      {4, 90, "B", {4, 1}},
      {4, 0, "B", {2, 4}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Where(Search(c.line, c.column, "abc", c.letters)), c.found)
        << c.line << "," << c.column << " " << c.letters;
  }
}

TEST_F(SearchLinesTest, IgnoreCaseAndWholeWord) {
  Open({"ABC", "abcd", "xabc", "abc,", "a abc_ (abc)"});
  struct Case {
    int line;
    const char* letters;
    std::pair<int, int> found;
  };
  const Case cases[] = {
      {1, "", {2, 1}},   {1, "U", {1, 1}},  {2, "W", {4, 1}},  {3, "W", {4, 1}},
      {4, "W", {4, 1}},  {5, "W", {5, 9}},  {5, "", {5, 3}},   {1, "WU", {1, 1}},
      {3, "WB", {0, 0}}, {5, "WB", {5, 9}},
  };
  for (const Case& c : cases) {
    const int column = std::string(c.letters).find('B') != std::string::npos ? 80 : 1;
    EXPECT_EQ(Where(Search(c.line, column, "abc", c.letters)), c.found) << c.line << " " << c.letters;
  }
}

TEST_F(SearchLinesTest, WholeWordBackwardsLooksFurtherLeftAfterAFailedCandidate) {
  Open({"abc xabc abcx"});
  EXPECT_EQ(Where(Search(1, 80, "abc", "WB")), (std::pair{1, 1}));
}

TEST_F(SearchLinesTest, TheLineEndIsCarriageReturnAndLineFeed) {
  Open({"xabc", "abc", "abc"});
  EXPECT_EQ(Where(Search(1, 1, "abc\r\n", "")), (std::pair{1, 2}));
  EXPECT_EQ(Where(Search(2, 2, "abc\r\n", "")), (std::pair{0, 0}));  // the last line has no line end
  EXPECT_EQ(Where(Search(1, 1, "c\r\na", "")), (std::pair{0, 0}));  // no match runs onto the next line
  EXPECT_EQ(Where(Search(3, 9, "\r\n", "B")), (std::pair{2, 4}));
}

// An occurrence ending with the line's text has the line end after it (CR LF,
// blanks after the last line); one that takes in the line end needs those
// characters; both whatever the case and word options.
TEST_F(SearchLinesTest, OccurrencesAtAndIntoTheLineEnd) {
  Open({"x abc", "abc", "end"});
  struct Case {
    int line, column;
    const char* text;
    const char* letters;
    std::pair<int, int> found;
  };
  const Case cases[] = {
      {1, 1, "abc", "W", {1, 3}},  {1, 80, "abc", "WB", {1, 3}}, {1, 1, "ABC", "W", {0, 0}},
      {1, 1, "ABC", "WU", {1, 3}}, {1, 1, "c\r", "", {1, 5}},    {2, 1, "\n", "", {2, 5}},
      {1, 1, "C\r\n", "U", {1, 5}}, {1, 1, "d ", "", {3, 3}},    {1, 1, "abc ", "", {0, 0}},
      {3, 9, "d  ", "B", {3, 3}},  {3, 9, "c\r\n", "B", {2, 3}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Where(Search(c.line, c.column, c.text, c.letters)), c.found)
        << c.line << "," << c.column << " " << c.letters;
  }
}

// A line read from a file has a buffer just one position longer than its
// text; a match at its end must not read past it (the sanitizer build
// catches that).
TEST_F(SearchLinesTest, MatchAtTheEndOfAnExactSizedLine) {
  EditWindow& w = Open({"first"});
  const std::string text = "DEVICE=C:\\DOS\\HIMEM.SYS";
  TextLine* line = MakeLineOfSize(ed, static_cast<int>(text.size()) + 2);
  ASSERT_NE(line, nullptr);
  std::memcpy(line->text.get() + 1, text.data(), text.size());
  InsertLineAfter(*w.topLine, *line);
  ASSERT_EQ(line->capacity(), LineLength(*line) + 1);
  EXPECT_EQ(Where(Search(1, 1, "SYS", "")), (std::pair{2, 21}));
  EXPECT_EQ(Where(Search(2, 1, "sys", "WU")), (std::pair{2, 21}));
  EXPECT_EQ(Where(Search(2, 30, "SYS", "B")), (std::pair{2, 21}));
  EXPECT_EQ(Where(Search(2, 1, "NOT THERE", "")), (std::pair{0, 0}));
}

TEST_F(SearchLinesTest, LimitKeepsToTheBlockBothEndsIncluded) {
  Open({"abcabc", "abcabc", "abcabc", "abc"});
  ed.blockBegin = {Line(1), 3};
  ed.blockEnd = {Line(3), 4};
  ed.blockHidden = false;
  EXPECT_EQ(Where(Search(1, 3, "abc", "L")), (std::pair{1, 4}));
  EXPECT_EQ(Where(Search(1, 3, "cab", "L")), (std::pair{1, 3}));
  EXPECT_EQ(Where(Search(3, 2, "abc", "L")), (std::pair{3, 4}));  // starts on the exclusive end: counts
  EXPECT_EQ(Where(Search(3, 5, "abc", "L")), (std::pair{0, 0}));  // the walk ends with the end line
  EXPECT_EQ(Where(Search(3, 3, "abc", "LB")), (std::pair{3, 1}));
  EXPECT_EQ(Where(Search(3, 2, "abc", "LB")), (std::pair{2, 4}));
  EXPECT_EQ(Where(Search(1, 5, "abc", "LB")), (std::pair{0, 0}));  // match at 1 starts before the begin
  ed.blockEnd = {Line(1), 6};
  EXPECT_EQ(Where(Search(1, 5, "abc", "L")), (std::pair{0, 0}));  // a one-line block: nothing beyond it
}

TEST_F(SearchLinesTest, AbortIsCheckedOnceEveryFewLinesAndStopsTheSearchThere) {
  std::vector<std::string> lines(1000, "nothing here");
  lines.push_back("needle");
  // The 11th check comes before line 10 * kLinesPerPoll + 1, which holds the
  // needle: an abort stops the search before that line is looked at.
  const int checkedLine = 10 * kLinesPerPoll + 1;
  lines[static_cast<std::size_t>(checkedLine - 1)] = "needle";
  Open(lines);
  CountingProgress aborting(10);
  const SearchMatch m = SearchLines(ed, Line(1), 1, "needle", {}, aborting);
  EXPECT_TRUE(m.aborted);
  EXPECT_EQ(m.line, nullptr);
  EXPECT_EQ(aborting.polls, 11);
  // Not aborted, the line one before it is searched with no further check.
  CountingProgress notAborting(10);
  EXPECT_EQ(Where(SearchLines(ed, Line(checkedLine - 1), 1, "needle", {}, notAborting)), (std::pair{checkedLine, 1}));
  EXPECT_EQ(notAborting.polls, 1);
  // Before the first line and then every kLinesPerPoll lines.
  const SearchMatch found = Search(checkedLine + 1, 1, "needle", "");
  EXPECT_EQ(Where(found), (std::pair{1001, 1}));
  EXPECT_EQ(progress.polls, (1001 - checkedLine + kLinesPerPoll - 1) / kLinesPerPoll);
}

TEST_F(SearchLinesTest, TheChecksCountOnFromOneSearchToTheNext) {
  Open(std::vector<std::string>(3, "abc"));
  // A replace searches once for each occurrence: a search that finds its
  // match on its first line checks once every kLinesPerPoll searches.
  for (int i = 0; i < 2 * kLinesPerPoll + 1; ++i) Search(1, 1, "abc", "");
  EXPECT_EQ(progress.polls, 3);
}

TEST_F(SearchLinesTest, EmptyOrOverlongSearchText) {
  Open({std::string(100, 'a')});
  EXPECT_EQ(Where(Search(1, 1, "", "")), (std::pair{0, 0}));
  // Only the first 80 characters of a search text count.
  EXPECT_EQ(Where(Search(1, 1, std::string(80, 'a') + "zzz", "")), (std::pair{1, 1}));
}

}  // namespace
}  // namespace editor
