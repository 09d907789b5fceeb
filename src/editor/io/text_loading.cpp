#include "editor/io/text_loading.h"

#include <array>
#include <tuple>

#include "editor/io/disk_watch.h"
#include "editor/io/editor.h"
#include "editor/io/file_checks.h"
#include "editor/io/file_reading.h"
#include "editor/io/idle_update.h"
#include "editor/io/message_line.h"
#include "editor/io/messages.h"
#include "editor/io/prompts.h"
#include "editor/io/rescue.h"
#include "editor/io/safe_save.h"
#include "editor/io/typeahead.h"
#include "editor/store/cursor_bookkeeping.h"
#include "editor/store/message_numbers.h"
#include "editor/store/path_utilities.h"
#include "editor/store/window_list.h"
#include "pc/files/dos_files.h"
#include "pc/names/dos_path.h"

namespace editor {
namespace {

constexpr std::string_view kAutoexecBaseName = "AUTOEXEC";
constexpr std::size_t kStartLineLength = 40;
constexpr std::string_view kRemark = "REM   ";
// How long " New File" and the notice of split lines stay.
constexpr int kNoticeMs = 1500;

int NumberOf(EditorState& ed, const EditWindow& window) {
  int number = 1;
  for (const EditWindow* w = ed.firstWindow; w != &window; w = w->next) ++number;
  return number;
}

bool IsAutoexec(std::string_view name) {
  const std::string own = FileNamePart(name);
  return pc::UpperDos(own.substr(0, own.find('.'))) == kAutoexecBaseName;
}

// Shows a notice on the message line over the redrawn screen for a while.
void ShowNoticeText(Editor& editor, std::string_view text) { ShowNoticeForAWhile(editor, text, kNoticeMs); }

void ShowNotice(Editor& editor, int number) { ShowNoticeText(editor, MessageText(number)); }

// Says once, when a file is opened, that unsaved work of it was rescued;
// the rescue file is then the name the Read file prompt offers.
void NoteRescueFile(Editor& editor, std::string_view name) {
  FileCalls io = FileCallsOf(editor);
  const std::string rescue = FindRescueFile(io, name);
  if (rescue.empty()) return;
  editor.files.readFileName = rescue;
  ShowNoticeText(editor, MessageText(kMessageRescueFile) + FileNamePart(rescue) + " - Alt-R reads it");
}

// The AUTOEXEC start lines at the cursor; false when memory ran out
// before all of them were in.
bool InsertStartLines(Editor& editor) {
  ShowMessage(editor, MessageText(kMessageReading));
  const std::array<std::string, 4> lines = AutoexecStartLines(editor.switcher);
  const InsertOutcome inserted = InsertLinesAtCursor(editor.store, {false, 0, false}, [&](const PieceSink& sink) {
    std::array<LinePiece, std::tuple_size_v<decltype(lines)>> pieces;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      pieces[i] = {reinterpret_cast<const std::uint8_t*>(lines[i].data()), lines[i].size()};
    }
    PieceReadResult result;
    result.lastHadLineEnd = true;
    result.stopped = sink(pieces) < pieces.size();
    return result;
  });
  return inserted.complete;
}

// The load of a name that holds no file yet. False when it cannot be made.
bool StartNewFile(Editor& editor, const std::string& name) {
  EditWindow& w = *editor.store.currentWindow;
  w.lineEnd = LineEnd::kCrLf;  // a new file is a DOS file
  bool startLinesCut = false;
  if (name != kNoName) {
    FileCalls io = FileCallsOf(editor);
    pc::DosHandle probe = -1;
    if (io.ReportFailure(IoResultWord(io.dos.Create(name, probe)), kMessageAccessDenied)) return false;
    // The name can be created; nothing is left behind.
    io.dos.Close(probe);
    io.dos.Erase(name);
    if (IsAutoexec(name)) startLinesCut = !InsertStartLines(editor);
  }
  // A new text is not modified, so leaving it unchanged writes nothing;
  // only start lines cut short by a lack of memory leave it modified.
  ShowNotice(editor, kMessageNewFile);
  w.modified = startLinesCut;
  return true;
}

}  // namespace

std::array<std::string, 4> AutoexecStartLines(const SwitcherValues& switcher) {
  std::string invocation = switcher.programDir == "\\" ? "BootFlip " : switcher.programDir + "BootFlip ";
  invocation += switcher.commandText;
  // The launcher runs the program before the emulator boots DOS, so the
  // invocation is written as a remark: DOS would find no program to run.
  return {"REM", "REM   Invoke BootFlip", std::string(kRemark) + invocation.substr(0, kStartLineLength), "REM"};
}

void LoadFile(Editor& editor, std::string_view requested) {
  EditorState& ed = editor.store;
  if (editor.keyboard.abortFlag) {
    ed.errorFlag = true;
    return;
  }
  // A name cut to 64 characters could be another file's: refused instead.
  if (requested.size() > kMaxFileName) {
    ed.ReportError(kMessageInvalidPath);
    return;
  }
  const std::string name = requested.empty() ? std::string(kNoName) : std::string(requested);
  // A text already open is shared without any disk access; a device never
  // is open in a window, so asking this first changes no answer.
  if (!FindOpenText(editor, name)) {
    // One open tells whether the file is there and a device, and the
    // reading goes on through it. A file that cannot be opened for writing
    // is opened again for reading only: a read-only file.
    pc::DosHandle file = -1;
    bool readOnly = false;
    if (name != kNoName) {
      FileCalls io = FileCallsOf(editor);
      std::uint16_t opened = IoResultWord(io.dos.Open(name, file));
      if (opened == pc::kDosAccessDenied) {
        opened = IoResultWord(io.dos.OpenRead(name, file));
        readOnly = opened == 0;
      }
      // Only a missing file or folder means a new file: one that is there
      // but cannot be read must not be taken for an empty new one.
      if (opened != 0) {
        file = -1;
        if (!pc::IsNoSuchFile(opened)) {
          io.ReportFailure(opened, -1);
          return;
        }
      } else {
        bool device = false;
        io.dos.IsDevice(file, device);
        if (device) {
          io.dos.Close(file);
          ed.ReportError(kMessageCannotReadDevice);
          return;
        }
        RemoveSaveLeftovers(io, name);
      }
    }
    ed.currentWindow->fileName = name;
    if (file != -1) {
      editor.display.redrawInterruptible = false;
      RedrawAll(editor);
      ReadTextFile(editor, name, false, file);
      if (ed.errorFlag) return;
      ed.currentWindow->readOnly = readOnly;
      if (readOnly) ShowNotice(editor, kMessageReadOnlyFile);
      if (EditedElsewhere(editor, name)) ShowNotice(editor, kMessageEditedElsewhere);
    } else if (!StartNewFile(editor, name)) {
      return;
    }
    // A shared text keeps the state its file had when it was read.
    NoteFileOnDisk(editor, name);
    if (name != kNoName) NoteRescueFile(editor, name);
  }
  ClearMessageLine(editor);
  editor.display.screenDirty = true;
  editor.display.cursorDirty = true;
}

bool FindOpenText(Editor& editor, std::string_view name) {
  EditorState& ed = editor.store;
  if (name == kNoName || ed.fileWindowCount <= 0) return false;
  const std::string wanted = ComparableFileName(editor, name);
  for (EditWindow* w = ed.currentWindow->next; w != ed.currentWindow; w = w->next) {
    if (w->fileName != kNoName && ComparableFileName(editor, w->fileName) == wanted) {
      ShareText(ed, NumberOf(ed, *w), CurrentWindowNumber(ed));
      return true;
    }
  }
  return false;
}

void ReadTextFile(Editor& editor, std::string_view name, bool asBlock, pc::DosHandle opened) {
  EditorState& ed = editor.store;
  FileCalls io = FileCallsOf(editor);
  if (name.empty() || editor.keyboard.abortFlag) {
    if (opened != -1) io.dos.Close(opened);
    return;
  }
  ShowMessage(editor, MessageText(kMessageReading));
  const InsertOptions options{asBlock, 1, !asBlock};
  const FileReadOutcome outcome =
      ReadFileIntoText(
          ed, io, editor.files.fileBuffer, name, options,
          [&editor] {
            PollKeyboard(editor);
            return !editor.keyboard.abortFlag;
          },
          opened);
  if (!asBlock && outcome.read) {
    ed.currentWindow->lineEnd = outcome.lineEnd;
    ed.currentWindow->afterEnd = outcome.afterEnd;
  }
  editor.display.screenDirty = true;
  ClearMessageLine(editor);
  if (ed.errorFlag) return;
  // A file that is not plain text is changed by a save (its cut lines
  // become lines, its trailing blanks go): that is said at once, as cut
  // lines are.
  if (outcome.notText && !asBlock) {
    ShowNotice(editor, kMessageNotText);
  } else if (outcome.linesCut) {
    ShowNotice(editor, kMessageLinesSplit);
  }
}

std::string AskFileName(Editor& editor, std::string_view prompt, std::string& remembered) {
  EditorState& ed = editor.store;
  editor.keyboard.abortFlag = false;
  std::string answer = remembered;
  PromptLine(editor, prompt, kFileNamePromptWidth, answer);
  if (answer.empty() || editor.keyboard.abortFlag) return {};
  if (!NormalizeFileName(answer, CurrentDirectoryFromDos(editor.pc.dos))) {
    ed.ReportError(kMessageInvalidPath);
    return {};
  }
  remembered = answer;
  return answer;
}

}  // namespace editor
