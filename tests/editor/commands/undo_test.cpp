// Undo and Redo of each kind of step: the text, cursor, block and markers
// come back as they were before the step and after it; a run of typed
// characters is one step; the history belongs to the text and its windows;
// the Modified flag follows the saved state; a small memory drops the
// oldest steps and never refuses an edit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/commands/edit_file.h"
#include "editor/store/store_invariants.h"
#include "editor/store/undo_history.h"
#include "session_fixture.h"
#include "undo_fixture.h"

namespace editor {
namespace {

using testing::EditorPicture;
using testing::TakePicture;
using testing::WindowTexts;

// Press and Type only queue keys, and HandleAll works them off, so Keys and Text return with the
// edit settled. A command that prompts reads its answers from the same script: they must be queued
// before it is handled, or the wait for a key ends in KeyScriptExhausted.
class UndoTest : public testing::SessionTest {
 protected:
  UndoTest() : SessionTest(EditorSettings{.memoryBytes = 4 * 1024 * 1024}) {}

  void Keys(std::string_view names) {
    Press(names);
    HandleAll();
  }
  void Text(std::string_view text) {
    Type(text);
    HandleAll();
  }
  EditorPicture Picture() { return TakePicture(ed()); }
  std::size_t Steps() { return HistoryOf(ed(), W()).undo.size(); }
  // gtest evaluates the streamed part only when the expectation fails, so the result is
  // dereferenced only when it holds a description.
  void ExpectSound() {
    const auto broken = BrokenStoreInvariant(ed(), session.editor.video.firstWindowRow);
    EXPECT_FALSE(broken) << *broken;
  }
  // A text read from a file of the drive into the first window, as the
  // editor loads one, with nothing yet to undo.
  void OpenFile(const std::string& name, std::string_view content) {
    vpc.WriteFile(name, content);
    StartSession(session);
    LoadFirstFile(session, "C:\\" + name);
    ASSERT_FALSE(session.commands.quitEditor);
    // Replaces the histories and their byte count together, so a test's steps are counted from the
    // loaded text.
    ed().undo = {};
  }
};

// One row of the table: setup is handled first and may leave steps of its own, then step, typed,
// answers and questions are queued in that order and must together add exactly one step.
struct StepCase {
  const char* name;
  std::vector<std::string> lines;
  int line, column;
  const char* setup;  // keys before the step: block, markers, a deleted line
  const char* step;   // the step's keys
  const char* typed;  // then typed (characters, or a prompt's answer)
  std::vector<const char*> answers = {};  // to the prompts after the first
  const char* questions = "";              // the answers to a replace's questions
};

const std::vector<std::string> kLines = {"DEVICE=C:\\DOS\\HIMEM.SYS", "FILES=40 BUFFERS=20", "  REM indented",
                                         "", "LASTDRIVE=Z"};

const StepCase kSteps[] = {
    {"typed run", kLines, 2, 7, "", "", "abc"},
    {"typed run before a marker", kLines, 2, 3, "Right Right Right Ctrl-K 1 Left Left Left", "", "xyz"},
    {"typed run inside the block", kLines, 2, 1, "F7 Right Right Right Right F8 Left Left", "", "q"},
    {"typed run in overwrite mode", kLines, 1, 3, "Ins", "", "ZZ"},
    {"Enter mid line", kLines, 2, 9, "", "Enter", ""},
    {"Enter with indent", kLines, 3, 8, "", "Enter", ""},
    {"Insert line", kLines, 1, 7, "", "Ctrl-N", ""},
    {"Delete char", kLines, 1, 2, "", "Del", ""},
    {"Backspace", kLines, 2, 4, "", "Backspace", ""},
    {"Backspace joins at column 1", kLines, 2, 1, "", "Backspace", ""},
    {"Backspace joins a marked line", kLines, 3, 1, "Up Ctrl-K 2 Down", "Backspace", ""},
    {"Delete word", kLines, 2, 1, "", "Ctrl-T", ""},
    {"Delete word joins", kLines, 2, 21, "", "Ctrl-T", ""},
    {"Delete to line end", kLines, 1, 8, "", "Ctrl-Q Y", ""},
    {"Delete line", kLines, 2, 3, "", "Ctrl-Y", ""},
    {"Delete the block's line", kLines, 2, 3, "F7 End F8 Home", "Ctrl-Y", ""},
    {"Delete the last line", kLines, 5, 1, "", "Ctrl-Y", ""},
    {"Delete the only line", {"alone"}, 1, 1, "", "Ctrl-Y", ""},
    {"Tab", kLines, 3, 1, "", "Tab", ""},
    {"Copy block", kLines, 4, 1, "Up Up Up F7 Down End F8 Down Down", "Ctrl-K C", ""},
    {"Copy block within a line", kLines, 2, 1, "Right F7 Right Right F8 End", "Ctrl-K C", ""},
    {"Move block down", kLines, 1, 1, "F7 Down Right F8 Down Down Down", "Ctrl-K V", ""},
    {"Move block up", kLines, 4, 1, "F7 Down End F8 Ctrl-PgUp", "Ctrl-K V", ""},
    {"Move block next to the cursor", kLines, 3, 1, "F7 Down F8 Up Up", "Ctrl-K V", ""},
    {"Move block within a line", kLines, 1, 1, "Right F7 Right Right F8 End", "Ctrl-K V", ""},
    {"Delete block", kLines, 1, 3, "F7 Down Down Right F8 Home", "Ctrl-K Y", ""},
    {"Delete block with a marker in it", kLines, 2, 2, "Ctrl-K 3 Up F7 Down Down F8", "Ctrl-K Y", ""},
    {"Read file", kLines, 3, 5, "", "Alt-R", "r.txt"},
    {"Read file at the end", kLines, 5, 1, "", "Alt-R", "r.txt"},
    {"Replace one", kLines, 1, 1, "", "Alt-T", "S", {"#", "N"}},
    {"Replace all", kLines, 1, 1, "", "Alt-T", "E", {"#", "GN"}},
    {"Replace all, longer", kLines, 1, 1, "", "Alt-T", "E", {"<<E>>", "GN"}},
    {"Replace all backwards", kLines, 5, 12, "", "Alt-T", "E", {"", "GNB"}},
    {"Replace with answers", kLines, 1, 1, "", "Alt-T", "S", {"s", "G"}, "y n y q"},
    {"Undo delete", kLines, 3, 1, "Ctrl-Y Down", "Ctrl-Q U", ""},
    {"Restore line", kLines, 2, 1, "Ctrl-T Ctrl-T", "Ctrl-Q L", ""},
};

TEST_F(UndoTest, EachStepComesBackAndGoesAgain) {
  vpc.WriteFile("R.TXT", "one\r\n  two\r\nthree");
  for (const StepCase& c : kSteps) {
    SCOPED_TRACE(c.name);
    Start(c.lines);
    Place(c.line, c.column);
    Keys(c.setup);
    // Counted after the setup because that may already have made steps, as the Ctrl-Y before "Undo
    // delete" does.
    const std::size_t steps = Steps();
    const EditorPicture before = Picture();
    if (*c.step != '\0') Press(c.step);
    // The Alt- prefix is what marks a step that prompts: it brings the Ctrl-X ahead of the first
    // answer and the closing Enter further down. A prompting command added in its Ctrl form would
    // get neither, and an Alt command without a prompt would get both as stray keys.
    if (std::string_view(c.step).starts_with("Alt-")) Press("Ctrl-X");
    Type(c.typed);
    // For "Replace one" the whole script becomes Alt-T Ctrl-X S, Enter Ctrl-X #, Enter Ctrl-X N,
    // Enter: each Enter here closes the prompt before it, and the last prompt is closed after the
    // loop.
    for (const char* answer : c.answers) {
      Press("Enter Ctrl-X");
      Type(answer);
    }
    if (*c.step != '\0' && std::string_view(c.step).starts_with("Alt-")) Press("Enter");
    if (*c.questions != '\0') Press(c.questions);
    HandleAll();
    const EditorPicture after = Picture();
    // Guards the table itself: keys that changed no text would make the comparisons after undo and
    // redo meaningless.
    ASSERT_NE(after.texts, before.texts) << "the step changes the text";
    EXPECT_EQ(Steps(), steps + 1);
    // The second round undoes a step that a redo has put back, not the one the edit recorded, so a
    // step damaged by its first trip shows up here.
    for (int round = 0; round < 2; ++round) {
      Keys("Alt-U");
      ExpectSound();
      EXPECT_EQ(Picture(), before) << "undone";
      EXPECT_EQ(W().cursorRow, LineNumberOf(*W().cursorLine) - LineNumberOf(*W().topLine) + 1);
      Keys("Alt-E");
      ExpectSound();
      EXPECT_EQ(Picture(), after) << "redone";
    }
    Finish();
  }
}

// The letter forms do the same as the Alt keys.
TEST_F(UndoTest, LetterFormsUndoAndRedo) {
  Start(kLines);
  Place(1, 1);
  Text("abc");
  const auto typed = Lines();
  Keys("Ctrl-O U");
  EXPECT_EQ(Lines(), kLines);
  Keys("Ctrl-O R");
  EXPECT_EQ(Lines(), typed);
  Keys("Ctrl-O u Ctrl-O r");
  EXPECT_EQ(Lines(), typed);
}

TEST_F(UndoTest, TypedRunEndsAtAMoveAPauseOrANewLine) {
  Start({"", ""});
  Place(1, 1);
  // Holds the text after each expected step, so texts[i] is what i steps give: six texts for the
  // five steps ab, cd, ef, Enter and gh.
  std::vector<std::vector<std::string>> texts{Lines()};
  Text("ab");
  texts.push_back(Lines());
  Keys("Left");
  Text("cd");  // after a move
  texts.push_back(Lines());
  // A gap of 1500 ms starts a new step while the 400 ms below does not, so e and f are undone
  // together.
  vpc.clock.Advance(1500);
  Text("e");  // after a pause
  vpc.clock.Advance(400);
  Text("f");  // soon enough to join
  texts.push_back(Lines());
  Keys("Enter");
  texts.push_back(Lines());
  Text("gh");
  texts.push_back(Lines());
  EXPECT_EQ(texts[1], (std::vector<std::string>{"ab", ""}));
  EXPECT_EQ(texts.back(), (std::vector<std::string>{"acdef", "ghb", ""}));
  ASSERT_EQ(Steps(), texts.size() - 1);
  // The index is unsigned, so it is tested before it is lowered: i runs from 4 down to 0 and the
  // loop ends without passing below zero.
  for (std::size_t i = texts.size() - 1; i-- > 0;) {
    Keys("Alt-U");
    EXPECT_EQ(Lines(), texts[i]) << "undo to " << i;
  }
  Keys("Alt-U");  // nothing left to undo
  EXPECT_EQ(Lines(), texts[0]);
  for (std::size_t i = 1; i < texts.size(); ++i) {
    Keys("Alt-E");
    EXPECT_EQ(Lines(), texts[i]) << "redo to " << i;
  }
}

TEST_F(UndoTest, AnEditAfterUndoDropsWhatCouldBeRedone) {
  Start({"one"});
  Place(1, 4);
  Text("1");
  Keys("Enter");
  Text("2");
  // Takes back the 2 and the Enter, leaving "one1" with two steps to redo; typing x must throw
  // both away.
  Keys("Alt-U Alt-U");
  Text("x");
  EXPECT_EQ(Lines(), (std::vector<std::string>{"one1x"}));
  EXPECT_TRUE(HistoryOf(ed(), W()).redo.empty());
  Keys("Alt-E");
  EXPECT_EQ(Lines(), (std::vector<std::string>{"one1x"}));
  Keys("Alt-U Alt-U");
  EXPECT_EQ(Lines(), (std::vector<std::string>{"one"}));
}

// An edit refused for want of room or length changes nothing, and leaves
// nothing to undo.
TEST_F(UndoTest, RefusedEditsLeaveNoStep) {
  const std::string full(120, 'a');
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    int line, column;
    const char* keys;
    const char* typed;
  };
  // Either join would make a line of 120 + 20 = 140 characters. Column 121 in the second case is
  // just behind the text, where Ctrl-T reaches for the next line.
  const Case cases[] = {
      {"Backspace joining past the limit", {full, std::string(20, 'b')}, 2, 1, "Backspace", ""},
      {"Delete word joining past the limit", {full, std::string(20, 'b')}, 1, 121, "Ctrl-T", ""},
      {"Delete at the end of the text", {"x"}, 1, 5, "Del", ""},
      {"Copy without a block", {"x"}, 1, 1, "Ctrl-K C", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(c.lines);
    Place(c.line, c.column);
    if (*c.keys != '\0') Press(c.keys);
    Type(c.typed);
    // Due 1000 ms after the present clock reading, so it comes later than the command's own keys.
    vpc.keyboard.PressAt(vpc.clock.Milliseconds() + 1000, "Esc");  // answers the message
    try {
      // A command that waits for more than the Esc becomes a failure of its own case; the checks
      // and Finish still run, and the remaining cases follow.
      HandleAll();
    } catch (const pc::KeyScriptExhausted&) {
      ADD_FAILURE() << "waits for a key";
    }
    EXPECT_EQ(Lines(), c.lines);
    EXPECT_EQ(Steps(), 0u);
    Finish();
  }
}

TEST_F(UndoTest, WindowsOfOneTextShareItsHistoryUntilTheTextCloses) {
  OpenFile("A.TXT", "one\r\ntwo\r\n");
  const std::int16_t id = W().textId;
  Press("Shift-F3 Ctrl-X");
  Type("a.txt");
  Keys("Enter");
  ASSERT_EQ(W().textId, id) << "the second window shows the same text";
  Text("X");
  const EditorPicture typed = Picture();
  // The X was typed in the other window, so the undo that follows works only if the history is
  // found by the text and not by the window.
  Keys("F6");
  EXPECT_EQ(W().textId, id);
  Keys("Alt-U");
  EXPECT_EQ(WindowTexts(ed()), (std::vector<testing::TextLines>{{"one", "two", ""}, {"one", "two", ""}}));
  Keys("Alt-E");
  // Only the texts are compared, since the picture was taken in the other window and holds that
  // window's cursor.
  EXPECT_EQ(WindowTexts(ed()), typed.texts);
  // A save keeps the history.
  Keys("Ctrl-K S");
  EXPECT_TRUE(vpc.ReadFile("A.TXT").starts_with("Xone\r\ntwo\r\n"));
  Keys("Alt-U");
  EXPECT_EQ(Lines(), (std::vector<std::string>{"one", "two", ""}));
  EXPECT_TRUE(ed().undo.texts.contains(id));
  // Finish frees the text only with the last window that shows it, and the history and its bytes
  // must go at that moment.
  Finish();
  EXPECT_FALSE(ed().undo.texts.contains(id)) << "the text's history goes with it";
  EXPECT_EQ(ed().undo.bytes, 0u);
}

TEST_F(UndoTest, ModifiedIsOffExactlyAtTheSavedState) {
  OpenFile("M.TXT", "alpha\r\n");
  EXPECT_FALSE(W().modified);
  Text("1");
  EXPECT_TRUE(W().modified);
  Keys("Ctrl-K S");
  EXPECT_FALSE(W().modified);
  Keys("Enter");
  // With state 0 as loaded, 1 as saved and 2 after the Enter, the keys lead to 1, 0, 0, 1, 2, 1.
  // The third undo finds nothing and must leave the flag on; only state 1 turns it off.
  const std::pair<const char*, bool> expected[] = {
      {"Alt-U", false}, {"Alt-U", true}, {"Alt-U", true}, {"Alt-E", false}, {"Alt-E", true}, {"Alt-U", false},
  };
  for (const auto& [keys, modified] : expected) {
    Keys(keys);
    EXPECT_EQ(W().modified, modified) << keys << " to " << ::testing::PrintToString(Lines());
  }
  // Undone to the start: the text is the file's, but not what was saved.
  Keys("Alt-U");
  EXPECT_EQ(Lines(), (std::vector<std::string>{"alpha", ""}));
  EXPECT_TRUE(W().modified);
}

class SmallUndoMemory : public testing::SessionTest {
 protected:
  // The reporter collects the message numbers, so an edit refused for lack of memory would leave
  // an entry in the list.
  SmallUndoMemory() : SessionTest(EditorSettings{.memoryBytes = 64 * 1024}) {
    ed().reporter = [this](int n) { reported_.push_back(n); };
  }
  std::vector<int> reported_;
};

TEST_F(SmallUndoMemory, OldestStepsGoFirstAndNoEditIsRefused) {
  Start({""});
  Place(1, 1);
  std::vector<std::vector<std::string>> texts{Lines()};
  for (int i = 0; i < 400; ++i) {
    Type("line " + std::to_string(i));
    // Left Right brings the cursor back to its place but ends the typed run, so the next line's
    // characters start a new step.
    Press(i % 3 == 0 ? "Enter" : "Left Right");
    HandleAll();
    texts.push_back(Lines());
  }
  EXPECT_EQ(reported_, std::vector<int>{}) << "no edit was refused";
  // Enter is pressed for i = 0, 3, ... 399, which is 134 times, and the text began with one line.
  EXPECT_EQ(Lines().size(), 135u);
  EXPECT_LE(ed().undo.bytes, UndoCap(ed()));
  // Taken before the undoing, which empties this list; the same number then serves for the redo.
  const std::size_t kept = HistoryOf(ed(), W()).undo.size();
  EXPECT_GT(kept, 10u);
  // The 400 separate runs make at least 400 steps, so fewer than that means some were dropped.
  EXPECT_LT(kept, 400u) << "the oldest steps went";
  for (std::size_t i = 0; i < kept; ++i) Press("Alt-U");
  HandleAll();
  // Back as far as the oldest step kept goes: a state the text had.
  const std::vector<std::string> undone = Lines();
  // Dropping old steps must not damage the later ones: undoing all that is left has to land on a
  // recorded text, and not on the empty first one, whose steps are gone.
  EXPECT_TRUE(std::find(texts.begin(), texts.end(), undone) != texts.end());
  EXPECT_NE(undone, texts.front());
  EXPECT_EQ(HistoryOf(ed(), W()).undo.size(), 0u);
  for (std::size_t i = 0; i < kept; ++i) Press("Alt-E");
  HandleAll();
  EXPECT_EQ(Lines(), texts.back());
  EXPECT_TRUE(reported_.empty());
}

}  // namespace
}  // namespace editor
