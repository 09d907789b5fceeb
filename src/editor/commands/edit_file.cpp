#include "editor/commands/edit_file.h"

#include <string>

#include "editor/commands/editor_session.h"
#include "editor/commands/main_loop.h"
#include "editor/commands/start_session.h"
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
  const std::string fileName(name.substr(0, kMaxEditName));
  SetupVideo(session.editor);
  StartSession(session);
  if (session.editor.store.quitEditor) return false;
  LoadFirstFile(session, fileName);
  if (session.editor.store.quitEditor) return false;
  MainLoop(session);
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
  ed.quitEditor = true;
  EditWindow& w = *ed.currentWindow;
  FreeText(ed, w);
  ReturnWindowRecord(ed, w);
  ed.currentWindow = ed.firstWindow = nullptr;
}

}  // namespace editor
