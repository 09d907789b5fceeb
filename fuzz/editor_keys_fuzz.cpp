// Key streams into the editor on the virtual PC: an edit of a small file
// started as EditFile starts one, each input byte one key (a 0 byte and the
// next one an extended key), the keys 0.3 s apart. The loop
// is the editor's main loop, with the text store's invariants checked after
// each key, at the first pass that finds no key waiting: once the key is
// handled and the idle update has kept every cursor in its window.
#include <cstdint>
#include <string>
#include <vector>

#include "editor/commands/edit_file.h"
#include "editor/commands/main_loop.h"
#include "editor/commands/start_session.h"
#include "editor/io/typeahead.h"
#include "editor/store/store_invariants.h"
#include "fuzz_check.h"
#include "session_rig.h"

namespace {

void CheckStore(const editor::Editor& editor, const char* when) {
  std::optional<std::string> broken = editor::BrokenStoreInvariant(editor.store, editor.video.firstWindowRow);
  if (broken) std::fprintf(stderr, "%s: %s\n", when, broken->c_str());
  FUZZ_CHECK(!broken);
}

constexpr int kKeySpacingMs = 300;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  editor::EditorSettings settings;
  settings.memoryBytes = 64 * 1024;  // small, so that running out of memory is reached
  support::SessionRig rig(settings);
  pc::VirtualPc& vpc = rig.vpc;
  vpc.WriteFile("NOTES.TXT",
                "[menu]\r\nmenuitem=STD, Standard\r\n\r\nDEVICE=C:\\DOS\\HIMEM.SYS\r\n  FILES=30  \r\nBUFFERS=20\r\n");
  std::int64_t at = vpc.clock.Milliseconds();
  for (std::size_t i = 0; i < size; ++i) {
    std::vector<std::uint8_t> key = {data[i]};
    if (data[i] == 0 && i + 1 < size) key.push_back(data[++i]);
    at += kKeySpacingMs;
    vpc.keyboard.PushBytes(at, key);
  }

  editor::EditorSession& session = rig.session;
  editor::Editor& editor = rig.editor;
  try {
    editor::StartSession(session);
    if (!session.commands.quitEditor) editor::LoadFirstFile(session, "C:\\NOTES.TXT");
    CheckStore(editor, "after loading");
    bool keyHandled = false;
    while (!session.commands.quitEditor) {
      if (editor::PollKeyboard(editor)) {
        editor::HandleKey(session);
        keyHandled = true;
        continue;
      }
      editor::IdleUpdate(session.editor);
      if (editor::KeyWaiting(editor)) continue;
      if (keyHandled) CheckStore(editor, "after a key");
      keyHandled = false;
      if (vpc.keyboard.BytesLeft() == 0 && !editor::TypeaheadHoldsKey(editor)) break;  // every key is handled
    }
    CheckStore(editor, "at the end");
  } catch (const pc::KeyScriptExhausted&) {
    // The keys ran out inside a command, at a prompt or a message: the
    // command is cut off where it waited, so only the keys before count.
  }
  return 0;
}
