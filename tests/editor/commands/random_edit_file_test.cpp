// Long random key streams through EditFile itself, one edit after another
// on files that load, fail to load (a device) or are new, in small memory
// budgets: the keyboard checks the text store's invariants every time the
// editor reads a key, in the main loop, in prompts and in questions alike.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "editor/commands/edit_file.h"
#include "editor/commands/editor_session.h"
#include "editor/store/store_invariants.h"
#include "pc/virtual/virtual_pc.h"

namespace editor {
namespace {

// Keys of the commands a stream is made of (every command code has one).
const char* const kCommands[] = {
    "Left", "Right", "Ctrl-Left", "Ctrl-F", "Up", "Down", "Ctrl-W", "Ctrl-Z", "PgDn", "PgUp", "Ctrl-PgUp",
    "Ctrl-Q C", "Home", "End", "Ctrl-Home", "Ctrl-Q x", "Alt-G", "Ctrl-J c", "Ctrl-Q p", "Ctrl-Q u", "Ctrl-Q l",
    "Tab", "Ctrl-P", "Enter", "Ctrl-N", "Del", "Backspace", "Ctrl-T", "Ctrl-Q y", "Ctrl-Y", "Alt-S", "Alt-T",
    "Ctrl-L", "Alt-Q", "Alt-R", "Ctrl-K s", "Alt-W", "F2", "Shift-F3", "Ctrl-O s", "F6", "F7", "F8",
    "Ctrl-Q b", "Ctrl-Q k", "Ctrl-K c", "Ctrl-K v", "Ctrl-K y", "Ctrl-K h", "Ctrl-K t", "Ctrl-K m", "Ctrl-K 0",
    "Ctrl-K 4", "Ctrl-Q 0", "Ctrl-Q 4", "Ins", "Ctrl-Q i", "F1", "Ctrl-K n", "Shift-F6", "Ctrl-U", "Ctrl-K z",
    "Ctrl-K Left", "Ctrl-Backspace", "Ctrl-Q",
};
// Answers to prompts and questions, and keys inside them.
const char* const kAnswers[] = {"Esc", "Enter", "y", "n", "a", "q", "Up", "Down", "Ctrl-X", "Ctrl-R", "End",
                                "Ctrl-U", "Ctrl-P"};
const char* const kTexts[] = {"a.txt", "b.txt", "new.txt", "prn", "12", "+2", "-5", "200", "ab", "GN", "U", "B"};
// The files each edit starts on.
const char* const kFirstFiles[] = {"C:\\A.TXT", "C:\\B.TXT", "C:\\NEW.TXT", "PRN", "", "C:\\AUTOEXEC.BAT"};

// A keyboard that never runs dry: whenever the editor waits for a key (in
// its main loop, a prompt, a question or a message), the store is checked
// and the next random action is scripted (or, once enough keys were read,
// keys that close windows). Keys polled while a command runs (reading a
// file) are only handed out.
class CheckingKeyboard : public pc::Keyboard {
 public:
  CheckingKeyboard(pc::VirtualPc& vpc, std::uint32_t seed) : vpc_(vpc), rng_(seed) {}

  bool KeyPressed() override { return vpc_.keyboard.KeyPressed(); }
  std::uint8_t ReadKey() override {
    ++keysRead;
    return vpc_.keyboard.ReadKey();
  }
  bool InsertActive() override { return vpc_.keyboard.InsertActive(); }
  void SetInsertActive(bool active) override { vpc_.keyboard.SetInsertActive(active); }
  void DisableBreakCheck() override { vpc_.keyboard.DisableBreakCheck(); }
  void AwaitKey(int timeoutMs) override {
    if (vpc_.keyboard.BytesLeft() == 0) {
      Check();
      ++waits;
      Script();
    }
    vpc_.keyboard.AwaitKey(timeoutMs);
  }

  const EditorState* store = nullptr;
  const std::int16_t* firstWindowRow = nullptr;
  long keysRead = 0;
  long waits = 0;
  // From this many keys on, only keys that end the edit.
  long closeAfter = 0;

 private:
  int Random(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
  template <std::size_t N>
  const char* Pick(const char* const (&list)[N]) {
    return list[static_cast<std::size_t>(Random(0, static_cast<int>(N) - 1))];
  }

  void Check() {
    if (store == nullptr || ::testing::Test::HasFailure()) return;
    if (const auto broken = BrokenStoreInvariant(*store, *firstWindowRow)) {
      ADD_FAILURE() << *broken << " after key " << keysRead << " (keys of " << history_ << ")";
    }
  }

  void Script() {
    history_ = (history_ + " | " + lastAction_).substr(history_.size() > 300 ? history_.size() - 300 : 0);
    if (keysRead >= closeAfter) {
      // Esc ends messages, prompts and resizing; Alt-Q with n closes a
      // window without saving; q ends a replace question.
      lastAction_ = "closing";
      vpc_.keyboard.Press("Esc q Esc Alt-Q n");
      return;
    }
    const int kind = Random(0, 9);
    if (kind < 3) {
      std::string text;
      for (int i = Random(1, 5); i > 0; --i) text += static_cast<char>(Random(0, 6) == 0 ? ' ' : 'a' + Random(0, 25));
      vpc_.keyboard.Type(text);
      lastAction_ = "typed " + text;
    } else if (kind < 8) {
      lastAction_ = Pick(kCommands);
      vpc_.keyboard.Press(lastAction_);
    } else if (kind == 8) {
      lastAction_ = Pick(kAnswers);
      vpc_.keyboard.Press(lastAction_);
    } else {
      lastAction_ = std::string("Ctrl-X, then ") + Pick(kTexts);
      vpc_.keyboard.Press("Ctrl-X");
      vpc_.keyboard.Type(lastAction_.substr(13));
      vpc_.keyboard.Press("Enter");
    }
  }

  pc::VirtualPc& vpc_;
  std::mt19937 rng_;
  std::string lastAction_ = "the start";
  std::string history_;
};

class RandomEditFile : public ::testing::TestWithParam<std::size_t> {};

TEST_P(RandomEditFile, InvariantsHoldBeforeEveryKeyAcrossEdits) {
  constexpr long kKeys = 50000;
  pc::VirtualPc vpc;
  vpc.WriteFile("A.TXT", "DEVICE=C:\\DOS\\HIMEM.SYS\r\nFILES=40\r\nab ab ab\r\n\tBUFFERS=20\r\nlast");
  vpc.WriteFile("B.TXT", "one two three\r\nfour\r\n\r\nfive six\r\n");
  CheckingKeyboard keyboard(vpc, static_cast<std::uint32_t>(GetParam()));
  pc::Pc pc{vpc.faults(), vpc.clock, keyboard, vpc.video, vpc.speaker, vpc.machine};
  EditorSession session(pc, SwitcherValues{}, EditorSettings{.memoryBytes = GetParam()});
  int memoryRefusals = 0;
  auto report = session.editor.store.reporter;
  session.editor.store.reporter = [&](int number) {
    if (number == 35) ++memoryRefusals;
    report(number);
  };
  keyboard.closeAfter = kKeys;
  keyboard.store = &session.editor.store;
  keyboard.firstWindowRow = &session.editor.video.firstWindowRow;

  std::mt19937 names(static_cast<std::uint32_t>(GetParam()));
  int edits = 0;
  while (keyboard.keysRead < kKeys && !::testing::Test::HasFailure()) {
    EditFile(session, kFirstFiles[names() % std::size(kFirstFiles)]);
    ++edits;
    // Every edit ends with its windows closed and their records back.
    EXPECT_EQ(session.editor.store.fileWindowCount, 0);
    EXPECT_EQ(session.editor.store.currentWindow, nullptr);
    EXPECT_EQ(BrokenStoreInvariant(session.editor.store), std::nullopt);
  }
  EXPECT_GE(keyboard.keysRead, kKeys);
  // Many edits, each started afresh, and a check at every wait for a key.
  EXPECT_GT(edits, 5);
  EXPECT_GT(keyboard.waits, kKeys / 10);
  if (GetParam() < 16 * 1024) {
    EXPECT_GT(memoryRefusals, 0) << "the small budget ran out at times";
  }
}

// A budget that runs out often, and one that does now and then.
INSTANTIATE_TEST_SUITE_P(Budgets, RandomEditFile, ::testing::Values(std::size_t{6 * 1024}, std::size_t{64 * 1024}));

}  // namespace
}  // namespace editor
