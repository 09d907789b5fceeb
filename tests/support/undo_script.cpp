/*
 * Edits two files in a real editor session with randomly chosen keys, then checks that undoing
 * every step gives back the first texts and redoing gives back the edited ones. Open loads the
 * files and records their texts, Act queues the keys of one action, and Drain feeds them to the
 * editor, checking its state after every key. The first failure is kept in a shared field that
 * stops the loops, and its message names the action under way. A command left waiting for a key
 * once the script is used up counts as a failure too.
 */
#include "undo_script.h"

#include <map>
#include <vector>

#include "editor/commands/main_loop.h"
#include "editor/commands/start_session.h"
#include "editor/io/typeahead.h"
#include "editor/store/block_markers.h"
#include "editor/store/store_invariants.h"
#include "editor/store/undo_history.h"
#include "editor/store/window_list.h"
#include "session_rig.h"

namespace support {
namespace {

using Lines = std::vector<std::string>;

// An entry may hold several keys pressed as one action; the doubled undo and redo entries take two
// steps with no edit between them.
const char* const kCommands[] = {
    "Enter",     "Ctrl-N",     "Del",      "Backspace", "Ctrl-T",   "Ctrl-Q Y",  "Ctrl-Y",    "Tab",
    "Ctrl-Q U",  "Ctrl-Q L",   "Left",     "Right",     "Up",       "Down",      "Home",      "End",
    "PgDn",      "PgUp",       "Ctrl-PgUp", "Ctrl-PgDn", "Ctrl-Left", "Ctrl-Right", "F6",      "F7",
    "F8",        "Ctrl-K C",   "Ctrl-K V", "Ctrl-K Y",  "Ctrl-K T", "Ctrl-K 1",  "Ctrl-K 2",  "Ctrl-Q 1",
    "Ctrl-K H",  "Ctrl-K M",   "Ins",      "Alt-U",     "Alt-E",    "Alt-U Alt-U", "Alt-E Alt-E",
};
// Used for file contents and for replacing. Search words come from the first four only, so a
// search is never for blanks.
const char* const kWords[] = {"a", "ab", "DEVICE", "=", " ", "x y", "REM", "  "};

// Ends every line with a newline, so texts that differ only in an empty last line compare as
// different: one line "a" gives "a\n", a further empty line "a\n\n".
std::string Text(const editor::TextLine* first) {
  std::string all;
  for (const editor::TextLine* p = first; p != nullptr; p = p->next) {
    all.append(reinterpret_cast<const char*>(p->text.get()) + 1, static_cast<std::size_t>(editor::LineLength(*p)));
    all += '\n';
  }
  return all;
}

class Script {
 public:
  Script(ChoiceSource& choices) : choices_(choices), rig_(Settings()) {}

  // Stops early on a failure or when more returns false; an empty more means no such limit. The
  // final undo and redo pass runs only if the edit itself went well.
  std::optional<std::string> Run(int actions, const std::function<bool()>& more) {
    try {
      Open();
      if (failure_) return failure_;
      for (int i = 0; i < actions && !failure_ && (!more || more()); ++i) Act();
      if (!failure_) UndoAndRedoAll();
    } catch (const pc::KeyScriptExhausted&) {
      failure_ = "a command waited for a key after " + action_;
    }
    return failure_;
  }

 private:
  static editor::EditorSettings Settings() {
    editor::EditorSettings settings;
    settings.memoryBytes = 16 * 1024 * 1024;  // the history never fills its cap
    return settings;
  }

  editor::EditorState& ed() { return session_.editor.store; }

  // Gives 1 to 12 lines of up to four words each, so empty lines occur as well.
  std::string RandomFile() {
    std::string file;
    for (int n = choices_.Pick(1, 12); n > 0; --n) {
      for (int w = choices_.Pick(0, 4); w > 0; --w) file += kWords[choices_.Pick(0, std::size(kWords) - 1)];
      file += "\r\n";
    }
    return file;
  }

  void Open() {
    vpc_.WriteFile("A.TXT", RandomFile());
    vpc_.WriteFile("B.TXT", RandomFile());
    vpc_.WriteFile("C.TXT", "read one\r\n  read two\r\n");
    editor::StartSession(session_);
    ed().fileWindowCount = 1;
    Press("Alt-R Ctrl-X");
    vpc_.keyboard.Type("a.txt");
    Press("Enter Shift-F3 Ctrl-X");
    vpc_.keyboard.Type("b.txt");
    Press("Enter");
    action_ = "opening";
    Drain();
    ed().undo = {};  // the loading is no step of the edit
    editor::ForEachWindowFrom(ed().firstWindow,
                              [&](editor::EditWindow& w) { first_[w.textId] = Text(editor::FirstLineOf(w)); });
    // The map is keyed by text id, so two windows on the same text would count once and be
    // reported here.
    if (first_.size() != 2) failure_ = "two texts are open";
    // Set last: while the files are being loaded the window count is not yet two, and Check must
    // not report that.
    opened_ = true;
  }

  void Press(const char* keys) { vpc_.keyboard.Press(keys); }

  // A block command on a block of the other text is left out: neither
  // text's history can take it back.
  bool BlockInOtherText() {
    // Also false when no window shows the block's line, so the command is then tried.
    if (!ed().blockBegin.IsSet()) return false;
    const editor::EditWindow* shown = editor::FindWindowShowingLine(ed(), ed().blockBegin.line);
    return shown != nullptr && shown->textId != ed().currentWindow->textId;
  }

  void Act() {
    // Out of twelve, four values type text, one replaces, one reads a file and the remaining six
    // press a command.
    const int kind = choices_.Pick(0, 11);
    if (kind < 4) {
      std::string typed;
      for (int n = choices_.Pick(1, 5); n > 0; --n) typed += "ab xz.=Q"[choices_.Pick(0, 7)];
      vpc_.keyboard.Type(typed);
      action_ = "typed " + typed;
    } else if (kind == 4) {
      Press("Alt-T Ctrl-X");
      vpc_.keyboard.Type(kWords[choices_.Pick(0, 3)]);
      Press("Enter Ctrl-X");
      vpc_.keyboard.Type(kWords[choices_.Pick(0, 7)]);
      Press("Enter Ctrl-X");
      vpc_.keyboard.Type(choices_.Pick(0, 1) == 0 ? "GN" : "N");
      Press("Enter");
      action_ = "replace";
    } else if (kind == 5) {
      Press("Alt-R Ctrl-X");
      vpc_.keyboard.Type("c.txt");
      Press("Enter");
      action_ = "read file";
    } else {
      const char* command = kCommands[choices_.Pick(0, std::size(kCommands) - 1)];
      const std::string c = command;
      // Returns before anything is pressed or logged, so the action is used up without a trace.
      if ((c == "Ctrl-K V" || c == "Ctrl-K Y") && BlockInOtherText()) return;
      Press(command);
      action_ = command;
    }
    // Logged before the keys are handled, so a log taken after a failure ends with the action that
    // caused it.
    log_ += action_ + "\n";
    // Answers a message, or two; a spare Esc is a key that names no command.
    std::int64_t at = vpc_.clock.Milliseconds();
    // The Esc presses come 150, 300 and 450 milliseconds from now, after the keys of the action.
    for (int i = 0; i < 3; ++i) vpc_.keyboard.PressAt(at += 150, "Esc");
    Drain();
  }

  void Drain() {
    while (!failure_) {
      if (editor::PollKeyboard(session_.editor)) {
        editor::HandleKey(session_);
        Check();
        continue;
      }
      // Nothing to poll but bytes left means that timed keys are still to come, so the editor does
      // its idle work and waits for the next one. With no bytes left the action is done.
      if (vpc_.keyboard.BytesLeft() == 0) return;
      editor::IdleUpdate(session_.editor);
      if (!editor::PollKeyboard(session_.editor)) vpc_.keyboard.AwaitKey(-1);
    }
  }

  void Check() {
    // Tested first, since the later checks are of use only while the session still has its
    // windows.
    if (session_.commands.quitEditor || (opened_ && ed().fileWindowCount != 2)) {
      failure_ = "the edit lost a window after " + action_;
    } else if (auto broken = editor::BrokenStoreInvariant(ed(), session_.editor.video.firstWindowRow)) {
      failure_ = *broken + " after " + action_;
    } else if (ed().undo.bytes > editor::UndoCap(ed())) {
      failure_ = "the history outgrew its cap after " + action_;
    }
  }

  // Each text's steps undone in one of its windows, then redone.
  void UndoAndRedoAll() {
    // Both edited texts are taken before any undoing, so the second text is also checked against
    // changes made by undoing and redoing the first.
    std::map<std::int16_t, std::string> edited;
    editor::ForEachWindowFrom(ed().firstWindow,
                              [&](editor::EditWindow& w) { edited[w.textId] = Text(editor::FirstLineOf(w)); });
    for (const auto& [id, text] : first_) {
      // F6 is pressed until the current window shows the wanted text, at most three times so that
      // a window never reached cannot hang the run.
      for (int i = 0; i < 3 && ed().currentWindow->textId != id; ++i) {
        Press("F6");
        action_ = "F6";
        Drain();
      }
      editor::TextHistory& history = editor::HistoryOf(ed(), *ed().currentWindow);
      // As many steps redone as were undone: steps left to redo at the end
      // of the edit stay so.
      const std::size_t steps = history.undo.size();
      for (std::size_t i = 0; i < steps && !failure_; ++i) {
        Press("Alt-U");
        action_ = "undoing all";
        Drain();
      }
      if (failure_) return;
      // An undo that takes back less than one whole step would leave some here.
      if (!history.undo.empty()) {
        failure_ = "steps are left after undoing as many";
        return;
      }
      if (Text(editor::FirstLineOf(*ed().currentWindow)) != text) {
        failure_ = "undoing every step does not give back the first text:\n" + text + "but\n" +
                   Text(editor::FirstLineOf(*ed().currentWindow));
        return;
      }
      for (std::size_t i = 0; i < steps && !failure_; ++i) {
        Press("Alt-E");
        action_ = "redoing all";
        Drain();
      }
      if (!failure_ && Text(editor::FirstLineOf(*ed().currentWindow)) != edited[id]) {
        failure_ = "redoing every step does not give back the edited text:\n" + edited[id] + "but\n" +
                   Text(editor::FirstLineOf(*ed().currentWindow));
        return;
      }
    }
  }

  ChoiceSource& choices_;
  // Must stay declared before the two references below, which are bound to its parts when the
  // script is made.
  SessionRig rig_;
  pc::VirtualPc& vpc_ = rig_.vpc;
  editor::EditorSession& session_ = rig_.session;
  // Texts as first loaded, by text id; the goal of undoing everything.
  std::map<std::int16_t, std::string> first_;
  std::string action_;
  // Empty while all is well.
  std::optional<std::string> failure_;
  bool opened_ = false;
  std::string log_;

 public:
  const std::string& Log() const { return log_; }
};

}  // namespace

// Each call runs on a session of its own, so the outcome depends on the choices, the count and
// more. The log is handed over on success and failure alike; a null log is skipped.
std::optional<std::string> RunUndoScript(ChoiceSource& choices, int actions, std::string* log,
                                         const std::function<bool()>& more) {
  Script script(choices);
  auto failure = script.Run(actions, more);
  if (log != nullptr) *log = script.Log();
  return failure;
}

}  // namespace support
