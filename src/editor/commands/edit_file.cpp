#include "editor/commands/edit_file.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "editor/commands/editor_session.h"
#include "editor/commands/main_loop.h"
#include "editor/commands/start_session.h"
#include "editor/io/rescue.h"
#include "editor/io/screen.h"
#include "editor/io/text_loading.h"
#include "editor/store/window_list.h"

namespace editor {

inline constexpr std::size_t kMaxEditName = 255;

namespace {

// The switcher's screens have no status rows: the marks go with the editor.
struct StatusRowsCleared {
  pc::Video& video;
  ~StatusRowsCleared() { video.SetStatusRows({}); }
};

}  // namespace

bool EditFile(EditorSession& session, std::string_view name) {
  const StatusRowsCleared cleared{session.editor.pc.video};
  // A signal to end the program waits for the editor, which rescues the
  // modified texts first.
  const pc::EndRequestsTaken takenHere{session.editor.pc.machine};
  const std::string fileName(name.substr(0, kMaxEditName));
  SetupVideo(session.editor);
  StartSession(session);
  if (session.commands.quitEditor) return false;
  try {
    LoadFirstFile(session, fileName);
    if (session.commands.quitEditor) return false;
    MainLoop(session);
  } catch (const std::exception& error) {
    // A fatal error ends the program: what can be rescued is, and said.
    std::string report = RescueReport(RescueModifiedTexts(session.editor));
    if (report.empty()) throw;
    report.pop_back();
    throw std::runtime_error(std::string(error.what()) + "\n" + report);
  }
  return true;
}

void LoadFirstFile(EditorSession& session, std::string_view name) {
  Editor& editor = session.editor;
  EditorState& ed = editor.store;
  LoadFile(editor, name);
  if (!ed.errorFlag) {
    ed.fileWindowCount = 1;
    return;
  }
  session.commands.quitEditor = true;
  EditWindow& w = *ed.currentWindow;
  FreeText(ed, w);
  ReturnWindowRecord(ed, w);
  ed.currentWindow = ed.firstWindow = nullptr;
}

}  // namespace editor
