// The benchmarks' CONFIG-like text in the editor: one window on a text whose
// first line is REM and whose other lines come from a source, each line
// sized as the file reader sizes it (one position more than its text), in a
// bare store or in a session on a virtual PC (support's session_rig.h).
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

#include "editor/commands/editor_session.h"
#include "editor/store/editor_state.h"
#include "editor/store/line_memory.h"
#include "editor/store/text_line.h"
#include "editor/store/window_list.h"
#include "session_rig.h"

namespace bench {

// Ten lines of 17.8 characters on average, three of them with DEVICE.
inline constexpr std::string_view kConfigLines[] = {
    "DEVICE=C:\\DOS\\HIMEM.SYS",  "FILES=40",      "BUFFERS=20,0",
    "DEVICEHIGH=C:\\MOUSE.SYS",   "DOS=HIGH,UMB",  "LASTDRIVE=Z",
    "REM start-up files",         "DEVICE=C:\\DOS\\EMM386.EXE RAM",
    "STACKS=9,256",               "SHELL=C:\\COMMAND.COM /P /E:1024",
};

inline std::string_view TenLines(int i) { return kConfigLines[i % 10]; }

using LineSource = std::string_view (*)(int);

// The only window, named C:\CONFIG.SYS, on a text of that many lines.
inline editor::EditWindow& OpenOnConfigText(editor::EditorState& ed, int lines, LineSource source = TenLines) {
  editor::EditWindow* w = editor::OpenOnlyWindow(ed, 2, 24, "C:\\CONFIG.SYS");
  editor::TextLine* last = w->topLine;
  std::memcpy(last->text.get() + 1, "REM", 3);
  for (int i = 1; i < lines; ++i) {
    const std::string_view text = source(i);
    editor::TextLine* line = editor::MakeLineOfSize(ed, static_cast<int>(text.size()) + 2);
    std::memcpy(line->text.get() + 1, text.data(), text.size());
    editor::InsertLineAfter(*last, *line);
    last = line;
  }
  return *w;
}

// An edit on a virtual PC whose one window shows the text, as if loaded.
class SessionOnConfigText {
 public:
  explicit SessionOnConfigText(int lines, LineSource source = TenLines) {
    OpenOnConfigText(Store(), lines, source);
    Store().fileWindowCount = 1;
  }
  // A key that comes after the given time: one far enough off keeps the
  // scripted keyboard from ending the run, and nothing waits for it.
  void KeyAfter(std::int64_t milliseconds) {
    rig_.vpc.keyboard.PressAt(rig_.vpc.clock.Milliseconds() + milliseconds, "Esc");
  }
  editor::EditorSession& Session() { return rig_.session; }
  editor::EditorState& Store() { return rig_.editor.store; }
  pc::VirtualPc& Pc() { return rig_.vpc; }

 private:
  support::SessionRig rig_;
};

}  // namespace bench
