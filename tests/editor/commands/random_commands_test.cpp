// Long random key streams through the whole editor: every command's keys,
// typed text, prompt answers and the answers to its questions, in two
// windows on files of the virtual drive, with small memory budgets. After
// every key the text store's invariants hold, the file windows are the
// windows there are, and no command leaves the memory reserve changed or
// the abort state behind. Now and then a block is marked by its keys
// (within a text or across into the other window's) and copied, moved or
// deleted, and the texts are compared with a string model of the command.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "editor/commands/main_loop.h"
#include "editor/commands/start_session.h"
#include "editor/store/deleted_lines.h"
#include "editor/store/store_invariants.h"
#include "block_model.h"
#include "session_fixture.h"

namespace editor {
namespace {

using testing::BlockModel;
using testing::BlockCommandDoesNothing;
using testing::BlockOp;
using testing::BlockString;
using testing::ModelBlockCommand;
using testing::SessionTest;
using testing::WindowTexts;

// The keys of every command, by code.
const char* const kCommandKeys[] = {
    "Left",          "Right",          "Ctrl-Left",     "Ctrl-Right",    "Up",            "Down",
    "Ctrl-W",        "Ctrl-Z",         "PgDn",          "PgUp",          "Ctrl-PgUp",     "Ctrl-PgDn",
    "Home",          "End",            "Ctrl-Home",     "Ctrl-End",      "Alt-G",         "Ctrl-J Ctrl-C",
    "Ctrl-Q Ctrl-P", "Ctrl-Q Ctrl-U",  "Ctrl-Q Ctrl-L", "Tab",           "Ctrl-P",        "Enter",
    "Ctrl-N",        "Del",            "Backspace",     "Ctrl-T",        "Ctrl-Q Ctrl-Y", "Ctrl-Y",
    "Alt-S",         "Alt-T",          "Ctrl-L",        "Alt-Q",         "Alt-R",         "Ctrl-K Ctrl-S",
    "Alt-W",         "F2",             "Shift-F3",      "Ctrl-O Ctrl-S", "F6",            "F7",
    "F8",            "Ctrl-Q Ctrl-B",  "Ctrl-Q Ctrl-K", "Ctrl-K Ctrl-C", "Ctrl-K Ctrl-V", "Ctrl-K Ctrl-Y",
    "Ctrl-K Ctrl-H", "Ctrl-K Ctrl-T",  "Ctrl-K Ctrl-M", "Ctrl-K 0",      "Ctrl-K 1",      "Ctrl-K 2",
    "Ctrl-K 3",      "Ctrl-K 4",       "Ctrl-Q 0",      "Ctrl-Q 1",      "Ctrl-Q 2",      "Ctrl-Q 3",
    "Ctrl-Q 4",      "Ins",            "Ctrl-Q Ctrl-I", "F1",            "Ctrl-K Ctrl-N", "Shift-F6",
    "Ctrl-U",        "Alt-U",          "Alt-E",
};
static_assert(std::size(kCommandKeys) == kLastEditorCommand + 1);

// What may follow a command: answers to its prompts and questions.
const char* const kAnswers[] = {
    "",       "Esc",     "Enter",   "y",       "n",     "a",        "q",     "Up",    "Down",
    "Up Up Enter",       "Ctrl-X",  "Ctrl-U",  "Backspace Enter",
};
const char* const kTexts[] = {"a", "DEVICE", "ab", "x y", "b.txt", "a.txt", "c.txt", "con", "10", "+3",
                              "GN", "G", "UW", "B", "L", "LGN", "BG", "n"};

class RandomCommands : public SessionTest {
 protected:
  explicit RandomCommands(std::size_t budget) : SessionTest(EditorSettings{.memoryBytes = budget}) {
    ed().reporter = [this, show = ed().reporter](int n) {
      reported_.push_back(n);
      show(n);
    };
  }

  void Run(std::uint32_t seed, int keys) {
    rng_.seed(seed);
    vpc.WriteFile("A.TXT", "DEVICE=C:\\DOS\\HIMEM.SYS\r\nFILES=40\r\nab ab ab\r\nDEVICE=X");
    vpc.WriteFile("B.TXT", "one two three\r\nfour\r\nfive six");
    OpenBoth();
    try {
      while (handled_ < keys && !HasFailure()) {
        if (Random(0, 9) == 0) {
          BlockScenario();
          continue;
        }
        PressAction();
        Drain();
      }
    } catch (const pc::KeyScriptExhausted&) {
      ADD_FAILURE() << "a wait outlasted its keys after key " << handled_ << " of " << action_ << ": " << Row(1);
    }
    EXPECT_GT(handled_, keys - 1);
    EXPECT_GT(restarts_, 0) << "the last window was closed at least once";
    EXPECT_GT(blockCommandsDone_, 50) << "block commands that ran and were compared with the model";
  }

 private:
  int Random(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
  template <std::size_t N>
  const char* Pick(const char* const (&list)[N]) {
    return list[static_cast<std::size_t>(Random(0, static_cast<int>(N) - 1))];
  }

  // A new edit: a window read from A.TXT, then B.TXT in a second one,
  // through the keys.
  void OpenBoth() {
    AnswerWhatWaits();
    SetupVideo(session.editor);
    StartSession(session);
    if (session.commands.quitEditor) {
      // No room for a window: the lines kept for Undo delete hold it.
      while (TextLine* line = TakeNewestDeletedLine(ed())) FreeLine(ed(), line);
      StartSession(session);
      ASSERT_FALSE(session.commands.quitEditor);
    }
    ed().fileWindowCount = 1;
    Press("Alt-R Ctrl-X");
    Type("a.txt");
    Press("Enter Shift-F3 Ctrl-X");
    Type("b.txt");
    Press("Enter");
    AnswerWhatWaits();
    Drain();
  }

  void PressAction() {
    action_.clear();
    const int kind = Random(0, 9);
    if (kind < 3) {
      std::string text;
      for (int i = Random(1, 6); i > 0; --i) text += static_cast<char>(Random(0, 9) == 0 ? ' ' : 'a' + Random(0, 25));
      Type(text);
      action_ = "typed " + text;
    } else {
      PressCommand();
    }
    AnswerWhatWaits();
  }

  // Whatever still waits (a message, a question, a prompt, resizing) is
  // answered later, one key after another, once the editor waits.
  // Esc answers messages, prompts and resizing; q the replace question.
  // One key every ten minutes after the last one scripted: a key scripted
  // earlier would wait for those before it anyway.
  void AnswerWhatWaits() {
    std::int64_t at = std::max(vpc.clock.Milliseconds(), lastAnswerAt_);
    for (const char* key : {"Esc", "q", "Esc", "Esc", "Esc", "q", "Esc", "Esc"}) {
      at += 600000;
      vpc.keyboard.PressAt(at, key);
    }
    lastAnswerAt_ = at;
  }

  // A command's keys and what may answer it.
  void PressCommand() {
    const int code = Random(0, kLastEditorCommand);
    Press(kCommandKeys[code]);
    action_ = kCommandKeys[code];
    for (int i = Random(0, 2); i > 0; --i) {
      if (Random(0, 1) == 0) {
        const char* text = Pick(kTexts);
        Press("Ctrl-X");
        Type(text);
        Press("Enter");
        action_ += std::string(" | ") + text;
      } else if (const char* answer = Pick(kAnswers); *answer != '\0') {
        Press(answer);
        action_ += std::string(" | ") + answer;
      }
    }
  }

  // A block marked with F7 and F8 around a few moves (now and then across
  // into the other window), the cursor moved on (maybe into the other
  // window), then copy, move or delete by their keys. The texts must be
  // what the string model makes of them; a refusal (41, 35) must leave them
  // as they were, except a copy cut short by memory.
  void BlockScenario() {
    static const char* const kMoves[] = {"Down", "Up", "Right", "Right Right Right", "Left", "End", "Home",
                                         "Ctrl-Right", "PgDn", "Ctrl-PgUp", "Down Down Down", "F6"};
    std::string keys = "F7";
    for (int i = Random(1, 4); i > 0; --i) keys += std::string(" ") + Pick(kMoves);
    keys += " F8";
    for (int i = Random(0, 4); i > 0; --i) keys += std::string(" ") + Pick(kMoves);
    Press(keys);
    action_ = keys;
    AnswerWhatWaits();
    Drain();
    if (HasFailure()) return;
    const auto op = static_cast<BlockOp>(Random(0, 2));
    const char* command = op == BlockOp::Copy ? "Ctrl-K Ctrl-C" : op == BlockOp::Move ? "Ctrl-K Ctrl-V" : "Ctrl-K Ctrl-Y";
    const bool nothing = BlockCommandDoesNothing(ed(), op);
    const auto before = WindowTexts(ed());
    const BlockModel model = nothing ? BlockModel{} : ModelBlockCommand(ed(), op);
    reported_.clear();
    Press(command);
    // Answer the messages: a copy cut short by memory whose joins then find
    // no room either reports twice. Dropped as keys that start no command
    // otherwise.
    vpc.keyboard.PressAt(vpc.clock.Milliseconds() + 600000, "Esc");
    vpc.keyboard.PressAt(vpc.clock.Milliseconds() + 1200000, "Esc");
    action_ += std::string(" | ") + command;
    Drain();
    if (HasFailure()) return;
    const auto after = WindowTexts(ed());
    if (nothing) {
      EXPECT_EQ(after, before) << action_;
      return;
    }
    if (reported_.empty()) {
      ++blockCommandsDone_;
      EXPECT_EQ(after, model.texts) << action_;
      if (op != BlockOp::Delete) {
        EXPECT_EQ(BlockString(ed()), model.piece) << action_;
      }
      return;
    }
    for (int n : reported_) EXPECT_TRUE(n == 35 || n == 41) << "message " << n << " after " << action_;
    const bool cutShort = op == BlockOp::Copy && reported_ == std::vector<int>{35} && after != before;
    if (!cutShort) {
      EXPECT_EQ(after, before) << action_;
    }
  }

  // Handles every key scripted so far, with the idle update between keys
  // and the clock moved on to the next key when the editor has nothing to do.
  void Drain() {
    while (!HasFailure()) {
      if (PollKeyboard(session.editor)) {
        HandleKey(session);
        ++handled_;
        Check();
        if (session.commands.quitEditor) Restart();
        continue;
      }
      if (vpc.keyboard.BytesLeft() == 0) return;
      IdleUpdate(session.editor);
      if (!PollKeyboard(session.editor)) vpc.keyboard.AwaitKey(-1);
    }
  }

  void Restart() {
    ++restarts_;
    EXPECT_EQ(ed().fileWindowCount, 0);
    OpenBoth();
  }

  std::string Layout() {
    std::string rows;
    ForEachWindowFrom(ed().firstWindow, [&rows](EditWindow& w) {
      rows += " " + std::to_string(w.topRow) + "-" + std::to_string(w.bottomRow);
    });
    return rows + (session.editor.files.helpShown ? " (help shown)" : "");
  }

  void Check() {
    if (const auto broken = BrokenStoreInvariant(ed(), session.editor.video.firstWindowRow)) {
      ADD_FAILURE() << *broken << " after key " << handled_ << " of " << action_ << "; windows" << Layout();
      return;
    }
    EXPECT_EQ(ed().memoryReserve, kNormalMemoryReserve) << "after key " << handled_;
    EXPECT_FALSE(session.editor.keyboard.abortable) << "after key " << handled_;
    EXPECT_TRUE(session.commands.promptMode) << "after key " << handled_;
    if (session.commands.quitEditor) return;
    int windows = 0;
    ForEachWindowFrom(ed().firstWindow, [&windows](EditWindow&) { ++windows; });
    EXPECT_EQ(windows, ed().fileWindowCount) << "after key " << handled_;
  }

  std::mt19937 rng_;
  int handled_ = 0;
  int restarts_ = 0;
  std::string action_;
  std::int64_t lastAnswerAt_ = 0;
  std::vector<int> reported_;
  int blockCommandsDone_ = 0;
};

class RandomCommandsInTightMemory : public RandomCommands {
 protected:
  RandomCommandsInTightMemory() : RandomCommands(6 * 1024) {}
};
class RandomCommandsInRoomyMemory : public RandomCommands {
 protected:
  RandomCommandsInRoomyMemory() : RandomCommands(256 * 1024) {}
};

TEST_F(RandomCommandsInTightMemory, InvariantsHoldAfterEveryKey) { Run(11, 50000); }
TEST_F(RandomCommandsInRoomyMemory, InvariantsHoldAfterEveryKey) { Run(12, 60000); }

}  // namespace
}  // namespace editor
