#include "editor/commands/undo_steps.h"

#include <algorithm>
#include <string>
#include <vector>

#include "editor/commands/editor_session.h"
#include "editor/commands/typing.h"
#include "editor/store/block_markers.h"
#include "editor/store/undo_history.h"
#include "editor/store/window_list.h"

namespace editor {
namespace {

// A typed character more than this long after the one before starts a new
// step.
constexpr std::int64_t kTypingPauseMs = 1000;

// Consecutive lines kept before a command, between two lines it leaves
// alone (held in the store, which forgets them should they be freed).
struct Region {
  std::int32_t first = 0;  // number of its first line before the command
  std::vector<std::string> old;
  bool hasPrev = false, hasNext = false;
  std::size_t prevSlot = 0, nextSlot = 0;
  // After the command: its lines now, and its neighbours.
  std::vector<TextLine*> now;
  TextLine* prevNow = nullptr;
  TextLine* nextNow = nullptr;
};

struct Capture {
  TextHistory* history = nullptr;
  std::vector<Region> regions;
  UndoPlace cursor;
  UndoMarks marks;
};

std::string Characters(const TextLine& line) {
  return std::string(reinterpret_cast<const char*>(line.text.get()) + 1, static_cast<std::size_t>(LineLength(line)));
}

std::int64_t NowMs(Editor& editor) {
  const pc::TimeOfDay t = editor.pc.clock.Now();
  return ((t.hour * 60 + t.minute) * 60 + t.second) * 1000LL + t.hundredths * 10LL;
}

// A span of line numbers to keep, with a line of it whose number is known.
struct Span {
  std::int32_t first, last;
  TextLine* known;
  std::int32_t knownNumber;
};

// The lines of the span; the first's number is span.first.
std::vector<TextLine*> LinesOf(const Span& span) {
  TextLine* p = span.known;
  for (std::int32_t n = span.knownNumber; n > span.first && p->prev != nullptr; --n) p = p->prev;
  std::vector<TextLine*> lines;
  for (std::int32_t n = span.first; n <= span.last && p != nullptr; ++n, p = p->next) lines.push_back(p);
  return lines;
}

std::size_t Hold(EditorState& ed, TextLine* line) {
  ed.undoHeld.push_back({line, 1});
  return ed.undoHeld.size() - 1;
}

// Keeps the spans (in any order, merged where they meet) before a command.
Capture Begin(EditorState& ed, std::vector<Span> spans, bool block) {
  EditWindow& w = *ed.currentWindow;
  Capture capture;
  capture.history = &HistoryOf(ed, w);
  std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.first < b.first; });
  std::vector<Span> merged;
  for (const Span& s : spans) {
    if (!merged.empty() && s.first <= merged.back().last + 1) {
      merged.back().last = std::max(merged.back().last, s.last);
    } else {
      merged.push_back(s);
    }
  }
  ed.undoHeld.clear();
  for (const Span& s : merged) {
    const std::vector<TextLine*> lines = LinesOf(s);
    if (lines.empty()) continue;
    Region r;
    r.first = s.first;
    for (TextLine* line : lines) r.old.push_back(Characters(*line));
    r.hasPrev = lines.front()->prev != nullptr;
    r.hasNext = lines.back()->next != nullptr;
    if (r.hasPrev) r.prevSlot = Hold(ed, lines.front()->prev);
    if (r.hasNext) r.nextSlot = Hold(ed, lines.back()->next);
    RecordMarks(ed, *capture.history, w, lines, s.first, block, capture.marks);
    capture.regions.push_back(std::move(r));
  }
  const std::int32_t cursorNumber = NumberOfLine(ed, *capture.history, w, *w.cursorLine);
  capture.cursor = {cursorNumber, w.cursorColumn};
  return capture;
}

// The cursor's lines: the cursor line and those next to it.
Span CursorSpan(EditorState& ed, TextHistory& history) {
  EditWindow& w = *ed.currentWindow;
  const std::int32_t n = NumberOfLine(ed, history, w, *w.cursorLine);
  return {n - (w.cursorLine->prev != nullptr ? 1 : 0), n + (w.cursorLine->next != nullptr ? 1 : 0), w.cursorLine, n};
}

// The lines now between the region's held neighbours; false when a
// neighbour went or no longer bounds them.
bool FindLinesNow(EditorState& ed, const EditWindow& w, Region& r) {
  TextLine* prev = r.hasPrev ? ed.undoHeld[r.prevSlot].line : nullptr;
  TextLine* next = r.hasNext ? ed.undoHeld[r.nextSlot].line : nullptr;
  if ((r.hasPrev && prev == nullptr) || (r.hasNext && next == nullptr)) return false;
  r.prevNow = prev;
  r.nextNow = next;
  TextLine* p = nullptr;
  if (prev != nullptr) {
    p = prev->next;
  } else if (next != nullptr) {
    p = next;
    while (p->prev != nullptr) p = p->prev;
  } else {
    p = w.cursorLine;
    while (p->prev != nullptr) p = p->prev;
  }
  r.now.clear();
  for (; p != next; p = p->next) {
    if (p == nullptr) return false;
    r.now.push_back(p);
  }
  return true;
}

bool Unchanged(const Region& r) {
  if (r.now.size() != r.old.size()) return false;
  for (std::size_t i = 0; i < r.now.size(); ++i) {
    if (Characters(*r.now[i]) != r.old[i]) return false;
  }
  return true;
}

void CloseTypingRun(EditorState& ed) { ed.undo.typing = {}; }

// Makes the step of the capture once the command has run; the text's
// history is dropped when the command's changes went beyond what was kept.
// True when a step was added.
bool Finish(EditorState& ed, Capture& capture) {
  EditWindow& w = *ed.currentWindow;
  const std::int16_t textId = w.textId;
  TextHistory& history = *capture.history;
  bool sound = true;
  bool changed = false;
  for (Region& r : capture.regions) {
    sound = sound && FindLinesNow(ed, w, r);
    changed = changed || !sound || !Unchanged(r);
  }
  ed.undoHeld.clear();
  if (!sound) {
    DropHistory(ed, textId);
    return false;
  }
  if (!changed || capture.regions.empty()) return false;

  UndoStep step;
  std::int32_t shift = 0;
  std::vector<TextLine*> nowLines;  // of every region, for the marks
  for (Region& r : capture.regions) {
    UndoHunk h;
    h.first = r.first + shift;
    h.count = static_cast<std::int32_t>(r.now.size());
    h.savedFirst = static_cast<std::uint32_t>(step.lineEnds.size());
    h.savedCount = static_cast<std::uint32_t>(r.old.size());
    for (const std::string& s : r.old) step.AddSavedLine(s);
    shift += h.count - static_cast<std::int32_t>(h.savedCount);
    step.hunks.push_back(h);
  }
  // A known line for the walks from here: the first region's first line
  // now, or a neighbour of it.
  const Region& r0 = capture.regions.front();
  const UndoHunk& h0 = step.hunks.front();
  if (!r0.now.empty()) {
    SetAnchor(ed, history, *r0.now.front(), h0.first);
  } else if (r0.prevNow != nullptr) {
    SetAnchor(ed, history, *r0.prevNow, h0.first - 1);
  } else if (r0.nextNow != nullptr) {
    SetAnchor(ed, history, *r0.nextNow, 1);
  }
  // Marks on later regions' lines are found by a walk from the first.
  step.otherMarks = MarksNow(ed, history, w, r0.now, h0.first, capture.marks);
  step.cursor = capture.cursor;
  step.marks = capture.marks;
  const std::int32_t cursorNumber = NumberOfLine(ed, history, w, *w.cursorLine);
  step.otherCursor = {cursorNumber, w.cursorColumn};
  PushStep(ed, history, std::move(step));
  SetAnchor(ed, history, *w.cursorLine, cursorNumber);
  return true;
}

// Finishes a replace from the lines it noted.
void FinishReplace(EditorState& ed, const UndoPlace& cursor) {
  EditWindow& w = *ed.currentWindow;
  NotedLines noted = std::move(ed.undo.noted);
  ed.undo.noted = {};
  UndoStep& step = noted.step;
  if (step.hunks.empty()) return;
  std::stable_sort(step.hunks.begin(), step.hunks.end(),
                   [](const UndoHunk& a, const UndoHunk& b) { return a.first < b.first; });
  step.hunks.erase(std::unique(step.hunks.begin(), step.hunks.end(),
                               [](const UndoHunk& a, const UndoHunk& b) { return a.first == b.first; }),
                   step.hunks.end());
  TextHistory& history = HistoryOf(ed, w);
  step.cursor = cursor;
  step.otherMarks = MarksNow(ed, history, w, {}, 0, step.marks);
  const std::int32_t cursorNumber = NumberOfLine(ed, history, w, *w.cursorLine);
  step.otherCursor = {cursorNumber, w.cursorColumn};
  PushStep(ed, history, std::move(step));
  SetAnchor(ed, history, *w.cursorLine, cursorNumber);
}

// The window shows its cursor line: where it is among the rows, else on the
// first row.
void ShowCursorLine(EditWindow& w) {
  if (w.cursorLine == nullptr) return;
  const TextLine* p = w.topLine;
  for (int row = 1; row <= w.TextRows() && p != nullptr; ++row, p = p->next) {
    if (p == w.cursorLine) {
      w.cursorRow = static_cast<std::int16_t>(row);
      return;
    }
  }
  w.topLine = w.cursorLine;
  w.cursorRow = 1;
}

void Apply(EditorState& ed, bool redo) {
  CloseTypingRun(ed);
  EditWindow& w = *ed.currentWindow;
  TextHistory& history = HistoryOf(ed, w);
  if (redo ? history.redo.empty() : history.undo.empty()) return;
  UndoStep step = TakeStep(ed, history, redo);
  const std::int16_t textId = w.textId;
  switch (ApplyStep(ed, history, step)) {
    case Applied::kDone: break;
    case Applied::kRefused:
      KeepStep(ed, history, std::move(step), !redo);
      return;
    case Applied::kFailed: DropHistory(ed, textId); return;
  }
  KeepStep(ed, history, std::move(step), !redo);
  const bool modified = history.State() != history.saved;
  ForEachWindowFrom(ed.firstWindow, [&](EditWindow& other) {
    if (other.textId != textId) return;
    other.modified = modified;
    ShowCursorLine(other);
  });
  ed.currentWindow->firstShownColumn = 1;
}

}  // namespace

void RunAsStep(EditorSession& session, UndoScope scope, const CommandHandler& run) {
  EditorState& ed = session.editor.store;
  CloseTypingRun(ed);
  EditWindow& w = *ed.currentWindow;
  if (scope == UndoScope::None) {
    run(session);
    return;
  }
  TextHistory& history = HistoryOf(ed, w);
  const std::int16_t textId = w.textId;
  if (scope == UndoScope::Replace) {
    const UndoPlace cursor{NumberOfLine(ed, history, w, *w.cursorLine), w.cursorColumn};
    ed.undo.noted = {true, textId, {}};
    run(session);
    if (ed.currentWindow == &w && ed.fileWindowCount > 0) {
      FinishReplace(ed, cursor);
    } else {
      ed.undo.noted = {};
    }
    return;
  }
  std::vector<Span> spans{CursorSpan(ed, history)};
  // Every scope but the cursor's lines alone sets the block.
  bool block = scope != UndoScope::CursorLines;
  const bool blockScope = scope == UndoScope::Block || scope == UndoScope::BlockCopy;
  if (blockScope && ed.blockBegin.IsSet() && ed.blockEnd.IsSet()) {
    const EditWindow* shown = FindWindowShowingLine(ed, ed.blockBegin.line);
    if (shown != nullptr && shown->textId == textId) {
      const std::int32_t b = NumberOfLine(ed, history, w, *ed.blockBegin.line);
      const std::int32_t e = NumberOfLine(ed, history, w, *ed.blockEnd.line);
      if (scope == UndoScope::Block && e >= b) spans.push_back({b, e, ed.blockBegin.line, b});
    } else if (shown != nullptr && scope == UndoScope::Block) {
      // A block moved or deleted out of another text: neither text's
      // history can take the command back soundly.
      const std::int16_t other = shown->textId;
      run(session);
      DropHistory(ed, textId);
      DropHistory(ed, other);
      return;
    } else {
      block = false;  // a copy from another text: the block's place there is not this text's
    }
  }
  Capture capture = Begin(ed, std::move(spans), block);
  run(session);
  if (ed.fileWindowCount <= 0 || ed.currentWindow != &w || w.textId != textId) {
    ed.undoHeld.clear();
    return;
  }
  Finish(ed, capture);
}

void TypeCharAsStep(Editor& editor, std::uint8_t ch) {
  EditorState& ed = editor.store;
  EditWindow& w = *ed.currentWindow;
  TypingRun& run = ed.undo.typing;
  const std::int64_t now = NowMs(editor);
  TextHistory& history = HistoryOf(ed, w);
  const bool joins = run.open && run.textId == w.textId && run.at.line == w.cursorLine &&
                     run.at.column == w.cursorColumn && now >= run.lastKeyMs && now - run.lastKeyMs <= kTypingPauseMs &&
                     !history.undo.empty() && history.undo.back().serial == ed.undo.typingSerial &&
                     history.redo.empty();
  if (joins) {
    TypeChar(editor, ch);
    UndoStep& step = history.undo.back();
    step.otherCursor.column = w.cursorColumn;
    TextLine* const line[] = {w.cursorLine};
    step.otherMarks = MarksNow(ed, history, w, line, step.otherCursor.line, step.marks);
    run.at = {w.cursorLine, w.cursorColumn};
    run.lastKeyMs = now;
    return;
  }
  CloseTypingRun(ed);
  Capture capture = Begin(ed, {CursorSpan(ed, history)}, false);
  TypeChar(editor, ch);
  // The run goes on in the step just made, unless the cap let it go.
  if (Finish(ed, capture) && !history.undo.empty() && history.undo.back().serial + 1 == ed.undo.nextSerial) {
    ed.undo.typingSerial = history.undo.back().serial;
    ed.undo.typing = {true, w.textId, {w.cursorLine, w.cursorColumn}, now};
  }
}

void Undo(EditorState& ed) { Apply(ed, false); }
void Redo(EditorState& ed) { Apply(ed, true); }

void NoteSavedState(EditorState& ed) {
  if (ed.fileWindowCount <= 0 || ed.currentWindow == nullptr) return;
  auto it = ed.undo.texts.find(ed.currentWindow->textId);
  if (it != ed.undo.texts.end() && !ed.currentWindow->modified) it->second.saved = it->second.State();
}

}  // namespace editor
