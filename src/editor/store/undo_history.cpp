/*
 * Keeps undo and redo steps for each text and applies them by exchanging whole lines. A new step
 * enters through PushStep; later TakeStep moves it out, ApplyStep swaps its saved lines with those
 * in the text, and KeepStep files it on the opposite side. Each move in or out adjusts two byte
 * totals, the history's and the overall one. Lines are found by walking from an anchor, a line of
 * known number that holds while the line-list generation is unchanged.
 */
#include "editor/store/undo_history.h"

#include <algorithm>
#include <cstring>

#include "editor/store/cursor_bookkeeping.h"
#include "editor/store/editor_state.h"
#include "editor/store/line_memory.h"
#include "editor/store/message_numbers.h"
#include "editor/store/window_list.h"

namespace editor {
namespace {

bool AnchorHolds(const EditorState& ed, const TextHistory& history) {
  return history.anchor.position.IsSet() && history.anchor.generation == ed.changes.lineListGeneration;
}

// A line of the text with its number: the anchor, or else the first line.
std::pair<TextLine*, std::int32_t> Reference(EditorState& ed, TextHistory& history, const EditWindow& window) {
  if (AnchorHolds(ed, history)) return {history.anchor.position.line, history.anchor.number};
  TextLine* first = FirstLineOf(window);
  SetAnchor(ed, history, *first, 1);
  return {first, 1};
}

// Bytes() counts capacities, so a step must measure the same here as when it was added, or both
// unsigned totals go wrong.
void DropStepBytes(UndoState& undo, TextHistory& history, const UndoStep& step) {
  history.bytes -= step.Bytes();
  undo.bytes -= step.Bytes();
}

void AddStepBytes(UndoState& undo, TextHistory& history, const UndoStep& step) {
  history.bytes += step.Bytes();
  undo.bytes += step.Bytes();
}

// Drops the oldest step of the history; false when it has none.
bool DropOldest(UndoState& undo, TextHistory& history) {
  if (!history.undo.empty()) {
    DropStepBytes(undo, history, history.undo.front());
    // The base takes the dropped serial so State() stays right when nothing is left to undo:
    // dropping steps 4 and 5 moves the base to 4 and then 5, the state the text is still in.
    history.base = history.undo.front().serial;
    history.undo.pop_front();
    return true;
  }
  if (!history.redo.empty()) {
    // The front is the step redone last, so those behind it still apply.
    DropStepBytes(undo, history, history.redo.front());
    history.redo.erase(history.redo.begin());
    return true;
  }
  return false;
}

// The view starts at position 1, leaves out trailing blanks and points into the line's own buffer,
// so it must be copied before the line is rewritten or freed.
std::string_view CharactersOf(const TextLine& line) {
  return {reinterpret_cast<const char*>(line.text.get()) + 1, static_cast<std::size_t>(LineLength(line))};
}

// Buffer bytes a line needs for the characters, beyond what it has.
std::size_t GrowthFor(const EditorState& ed, const TextLine& line, std::size_t length) {
  return static_cast<int>(length) <= line.capacity() ? 0
                                                     : static_cast<std::size_t>(RoundLineSize(ed, static_cast<int>(length)));
}

// The characters must fit the capacity, or the unsigned count of blanks wraps round. With 4
// characters in a capacity of 15, positions 5 to 15 are blanked, which gives the line its new
// length.
void PutCharacters(TextLine& line, std::string_view characters) {
  std::uint8_t* text = line.text.get();
  if (!characters.empty()) std::memcpy(text + 1, characters.data(), characters.size());
  std::memset(text + 1 + characters.size(), kBlank, static_cast<std::size_t>(line.capacity()) - characters.size());
}

// A new detached line holding the characters; nil after message 35.
TextLine* NewLineHolding(EditorState& ed, std::string_view characters) {
  TextLine* line = AllocLineOfSize(ed, RoundLineSize(ed, static_cast<int>(characters.size())));
  if (line != nullptr) PutCharacters(*line, characters);
  return line;
}

// Takes the line out of its text and frees it.
void RemoveLine(EditorState& ed, TextLine* line) {
  DetachLineFromWindows(ed, *line);
  if (line->prev != nullptr) line->prev->next = line->next;
  if (line->next != nullptr) line->next->prev = line->prev;
  FreeLine(ed, line);
}

// The new line goes before the line.
void LinkBefore(TextLine& line, TextLine& newLine) {
  newLine.prev = line.prev;
  newLine.next = &line;
  if (line.prev != nullptr) line.prev->next = &newLine;
  line.prev = &newLine;
}

// The line's characters become these: in place when its buffer holds them
// or can grow, else a new line takes its place. The line in the text
// afterwards; nil after message 35.
TextLine* Rewrite(EditorState& ed, TextLine* line, std::string_view characters) {
  const int length = static_cast<int>(characters.size());
  // Growing is tried up to 132 characters; with more, a line that is too small skips it and is
  // replaced below.
  if (length > line->capacity() && length <= kMaxLineRequest && !GrowLine(ed, *line, length)) return nullptr;
  if (length > line->capacity()) {
    TextLine* replacement = NewLineHolding(ed, characters);
    if (replacement == nullptr) return nullptr;
    LinkBefore(*line, *replacement);
    RemoveLine(ed, line);
    return replacement;
  }
  PutCharacters(*line, characters);
  ClearLineFlag(*line, LineHasMarker);
  return line;
}

// The highlight leaves the lines of the block before it moves.
void ClearOldBlockHighlight(EditorState& ed) {
  if (!ed.blockBegin.IsSet() || !ed.blockEnd.IsSet()) return;
  for (TextLine* p = ed.blockBegin.line; p != nullptr; p = p->next) {
    SetLineFlagTo(ed, *p, false, LineInBlock);
    if (p == ed.blockEnd.line) break;
  }
}

void Restore(TextPosition& position, EditorState& ed, TextHistory& history, const EditWindow& w, const UndoPlace& place) {
  if (!place.IsSet()) {
    position.Clear();
    return;
  }
  position = {LineByNumber(ed, history, w, place.line), place.column};
}

// Puts the marks where the step says, and the marker flags after them.
void RestoreMarks(EditorState& ed, TextHistory& history, const EditWindow& w, const UndoMarks& marks) {
  if (marks.blockBegin.recorded) {
    ClearOldBlockHighlight(ed);
    Restore(ed.blockBegin, ed, history, w, marks.blockBegin.place);
    Restore(ed.blockEnd, ed, history, w, marks.blockEnd.place);
    ed.blockHidden = marks.blockHidden;
  }
  for (std::size_t m = 0; m < marks.markers.size(); ++m) {
    if (!marks.markers[m].recorded) continue;
    TextPosition& marker = ed.markers[m];
    TextLine* old = marker.line;
    Restore(marker, ed, history, w, marks.markers[m].place);
    // The flag belongs to the line, not to one marker, so it goes when no marker is left there;
    // the test comes after the move, so this marker no longer counts for its old line.
    if (old != nullptr && old != marker.line &&
        std::none_of(ed.markers.begin(), ed.markers.end(), [&](const TextPosition& p) { return p.line == old; })) {
      SetLineFlagTo(ed, *old, false, LineHasMarker);
    }
  }
  // All set markers are gone through, not just the recorded ones, because Rewrite clears the flag
  // on lines it reuses.
  for (const TextPosition& marker : ed.markers) {
    if (marker.line != nullptr) SetLineFlagTo(ed, *marker.line, !ed.markersHidden, LineHasMarker);
  }
}

}  // namespace

TextHistory& HistoryOf(EditorState& ed, const EditWindow& window) {
  auto [it, made] = ed.undo.texts.try_emplace(window.textId);
  // A text modified before its history began must not look saved at state 0, which State() gives
  // for a new history.
  if (made && window.modified) it->second.saved = kUnknownSavedState;
  return it->second;
}

void DropHistory(EditorState& ed, std::int16_t textId) {
  auto it = ed.undo.texts.find(textId);
  if (it == ed.undo.texts.end()) return;
  ed.undo.bytes -= it->second.bytes;
  ed.undo.texts.erase(it);
  if (ed.undo.typing.textId == textId) ed.undo.typing = {};
}

std::size_t UndoCap(const EditorState& ed) { return ed.settings.memoryBytes / 4; }

void TrimToCap(EditorState& ed, TextHistory& history) {
  UndoState& undo = ed.undo;
  const std::size_t cap = UndoCap(ed);
  // The total of all texts is tested, not this one's share. With a cap of 1000, a total of 1200
  // and 150 here, this history is emptied and the loop below trims the remaining 1050.
  while (undo.bytes > cap && DropOldest(undo, history)) {
  }
  for (auto& [id, other] : undo.texts) {
    while (undo.bytes > cap && DropOldest(undo, other)) {
    }
  }
}

void PushStep(EditorState& ed, TextHistory& history, UndoStep step) {
  UndoState& undo = ed.undo;
  // The redo steps' line numbers and saved lines fit the text as it was before this change, so
  // they cannot be applied any more.
  while (!history.redo.empty()) {
    DropStepBytes(undo, history, history.redo.back());
    history.redo.pop_back();
  }
  // Serials are not reused, so a saved state equal to a dropped redo step's serial cannot match a
  // later step by chance.
  step.serial = undo.nextSerial++;
  // A step is kept for long: no room beyond what it holds.
  step.hunks.shrink_to_fit();
  step.lineEnds.shrink_to_fit();
  step.bytes.shrink_to_fit();
  // Measured after shrinking, since capacity is what counts, and before the move empties the step.
  AddStepBytes(undo, history, step);
  history.undo.push_back(std::move(step));
  TrimToCap(ed, history);
}

UndoStep TakeStep(EditorState& ed, TextHistory& history, bool redo) {
  UndoStep step;
  if (redo) {
    step = std::move(history.redo.back());
    history.redo.pop_back();
  } else {
    step = std::move(history.undo.back());
    history.undo.pop_back();
  }
  // The size comes off here and KeepStep adds the new one, because ApplyStep changes what the step
  // holds in between.
  DropStepBytes(ed.undo, history, step);
  return step;
}

// The serial is kept, so undoing and redoing step 7 brings State() back to 7. Trimming may drop
// even the step just kept.
void KeepStep(EditorState& ed, TextHistory& history, UndoStep step, bool undone) {
  AddStepBytes(ed.undo, history, step);
  if (undone) {
    history.redo.push_back(std::move(step));
  } else {
    history.undo.push_back(std::move(step));
  }
  TrimToCap(ed, history);
}

void NoteLineChange(EditorState& ed, const EditWindow& window, TextLine& line) {
  NotedLines& noted = ed.undo.noted;
  if (!noted.active || noted.textId != window.textId) return;
  TextHistory& history = HistoryOf(ed, window);
  const std::int32_t number = NumberOfLine(ed, history, window, line);
  SetAnchor(ed, history, line, number);
  UndoStep& step = noted.step;
  // A second change to the line just noted adds nothing, so the step keeps its characters from
  // before the first change.
  if (!step.hunks.empty() && step.hunks.back().first == number) return;
  const auto index = static_cast<std::uint32_t>(step.lineEnds.size());
  step.hunks.push_back({number, 1, index, 1});
  step.AddSavedLine(CharactersOf(line));
  TextLine* const lines[] = {&line};
  RecordMarks(ed, history, window, lines, number, false, step.marks);
}

namespace {

// The number of a line: from its place among the lines when it is one of
// them, else by a walk.
std::int32_t NumberAmong(EditorState& ed, TextHistory& history, const EditWindow& window,
                         std::span<TextLine* const> lines, std::int32_t firstNumber, const TextLine& line) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] == &line) return firstNumber + static_cast<std::int32_t>(i);
  }
  return NumberOfLine(ed, history, window, line);
}

UndoPlace PlaceAmong(EditorState& ed, TextHistory& history, const EditWindow& window, std::span<TextLine* const> lines,
                     std::int32_t firstNumber, const TextPosition& position) {
  if (!position.IsSet()) return {};
  return {NumberAmong(ed, history, window, lines, firstNumber, *position.line), position.column};
}

bool Among(std::span<TextLine* const> lines, const TextLine* line) {
  return line != nullptr && std::find(lines.begin(), lines.end(), line) != lines.end();
}

}  // namespace

void RecordMarks(EditorState& ed, TextHistory& history, const EditWindow& window, std::span<TextLine* const> lines,
                 std::int32_t firstNumber, bool block, UndoMarks& marks) {
  // Either end on the lines records both, and an end elsewhere is numbered by a walk. An earlier
  // record stays, as it holds the place before the first change.
  if (!marks.blockBegin.recorded && (block || Among(lines, ed.blockBegin.line) || Among(lines, ed.blockEnd.line))) {
    marks.blockBegin = {true, PlaceAmong(ed, history, window, lines, firstNumber, ed.blockBegin)};
    marks.blockEnd = {true, PlaceAmong(ed, history, window, lines, firstNumber, ed.blockEnd)};
    marks.blockHidden = ed.blockHidden;
  }
  for (std::size_t m = 0; m < marks.markers.size(); ++m) {
    if (!marks.markers[m].recorded && Among(lines, ed.markers[m].line)) {
      marks.markers[m] = {true, PlaceAmong(ed, history, window, lines, firstNumber, ed.markers[m])};
    }
  }
}

UndoMarks MarksNow(EditorState& ed, TextHistory& history, const EditWindow& window, std::span<TextLine* const> lines,
                   std::int32_t firstNumber, const UndoMarks& before) {
  UndoMarks now;
  if (before.blockBegin.recorded) {
    now.blockBegin = {true, PlaceAmong(ed, history, window, lines, firstNumber, ed.blockBegin)};
    now.blockEnd = {true, PlaceAmong(ed, history, window, lines, firstNumber, ed.blockEnd)};
    now.blockHidden = ed.blockHidden;
  }
  for (std::size_t m = 0; m < now.markers.size(); ++m) {
    if (before.markers[m].recorded) {
      now.markers[m] = {true, PlaceAmong(ed, history, window, lines, firstNumber, ed.markers[m])};
    }
  }
  return now;
}

void SetAnchor(EditorState& ed, TextHistory& history, TextLine& line, std::int32_t number) {
  history.anchor = {{&line, 1}, number, ed.changes.lineListGeneration};
}

TextLine* LineByNumber(EditorState& ed, TextHistory& history, const EditWindow& window, std::int32_t number) {
  auto [line, n] = Reference(ed, history, window);
  while (n < number && line->next != nullptr) {
    line = line->next;
    ++n;
  }
  while (n > number && line->prev != nullptr) {
    line = line->prev;
    --n;
  }
  return line;
}

std::int32_t NumberOfLine(EditorState& ed, TextHistory& history, const EditWindow& window, const TextLine& target) {
  auto [line, n] = Reference(ed, history, window);
  // Outward from the reference both ways, so the walk is as long as the
  // distance.
  const TextLine* down = line;
  const TextLine* up = line;
  for (std::int32_t k = 0; down != nullptr || up != nullptr; ++k) {
    // With the reference at 40, a target three lines above is met at k = 3 and gives 37.
    if (down == &target) return n + k;
    if (up == &target) return n - k;
    if (down != nullptr) down = down->next;
    if (up != nullptr) up = up->prev;
  }
  return n;
}

// The room is measured before anything changes, then the hunks are exchanged, the step is rebuilt
// to describe the way back, and the marks and cursor are placed last because their numbers refer
// to the finished text.
Applied ApplyStep(EditorState& ed, TextHistory& history, UndoStep& step) {
  EditWindow& w = *ed.currentWindow;
  // The room the lines put back need, in new lines and grown buffers; one
  // walk down the hunks.
  std::size_t need = 0;
  if (!step.hunks.empty()) {
    TextLine* line = LineByNumber(ed, history, w, step.hunks.front().first);
    std::int32_t at = step.hunks.front().first;
    for (const UndoHunk& h : step.hunks) {
      for (; at < h.first && line != nullptr; ++at) line = line->next;
      for (std::uint32_t i = 0; i < h.savedCount; ++i) {
        const std::size_t length = step.SavedLine(h.savedFirst + i).size();
        // A saved line that falls on an existing one costs its growth; one beyond the covered
        // lines costs a record and a buffer. Above 132 characters Rewrite may need a new line,
        // hence the extra record.
        if (static_cast<std::int32_t>(i) < h.count && line != nullptr) {
          need += GrowthFor(ed, *line, length) + (length > kMaxLineRequest ? kLineRecordSize : 0);
          line = line->next;
          ++at;
        } else {
          need += kLineRecordSize + static_cast<std::size_t>(RoundLineSize(ed, static_cast<int>(length)));
        }
      }
      for (std::int32_t i = static_cast<std::int32_t>(h.savedCount); i < h.count && line != nullptr; ++i) {
        line = line->next;
        ++at;
      }
    }
  }
  if (need > 0 && !HeapHasRoom(ed, need, ed.memoryReserve)) {
    ed.ReportError(kMessageInsufficientMemory);
    return Applied::kRefused;
  }

  UndoStep taken;  // what the hunks cover now, which the step keeps after
  taken.hunks.resize(step.hunks.size());
  std::vector<std::vector<std::string>> takenLines(step.hunks.size());
  // From the last hunk back, so the numbers of those before stay right.
  for (std::size_t k = step.hunks.size(); k-- > 0;) {
    const UndoHunk& h = step.hunks[k];
    TextLine* before = h.first > 1 ? LineByNumber(ed, history, w, h.first - 1) : nullptr;
    TextLine* p = before != nullptr ? before->next : LineByNumber(ed, history, w, 1);
    TextLine* after = p;  // the first line past the hunk
    for (std::int32_t i = 0; i < h.count && after != nullptr; ++i) {
      takenLines[k].emplace_back(CharactersOf(*after));
      after = after->next;
    }
    const std::int32_t count = static_cast<std::int32_t>(takenLines[k].size());
    TextLine* last = before;  // the last line of the hunk as made so far
    std::uint32_t i = 0;
    for (; i < h.savedCount && static_cast<std::int32_t>(i) < count; ++i) {
      // Read first, since Rewrite may free p and put another line in its place.
      TextLine* next = p->next;
      last = Rewrite(ed, p, step.SavedLine(h.savedFirst + i));
      if (last == nullptr) return Applied::kFailed;
      p = next;
    }
    for (; i < h.savedCount; ++i) {
      TextLine* added = NewLineHolding(ed, step.SavedLine(h.savedFirst + i));
      if (added == nullptr) return Applied::kFailed;
      if (last != nullptr) {
        InsertLineAfter(*last, *added);
      } else {
        LinkBefore(*after, *added);
      }
      last = added;
    }
    for (std::int32_t j = static_cast<std::int32_t>(i); j < count; ++j) {
      TextLine* next = p->next;
      RemoveLine(ed, p);
      p = next;
    }
    // This comes before SetAnchor, which stamps the anchor with the generation; in the other order
    // the new anchor would be stale at once.
    NoteLineListChanged(ed);
    if (before != nullptr) {
      SetAnchor(ed, history, *before, h.first - 1);
    } else if (last != nullptr) {
      SetAnchor(ed, history, *last, h.first + static_cast<std::int32_t>(h.savedCount) - 1);
    } else {
      SetAnchor(ed, history, *after, 1);
    }
  }
  // The hunks' places in the text as it is now, holding what was taken.
  std::int32_t shift = 0;
  for (std::size_t k = 0; k < step.hunks.size(); ++k) {
    const UndoHunk& h = step.hunks[k];
    UndoHunk& t = taken.hunks[k];
    t.first = h.first + shift;
    t.count = static_cast<std::int32_t>(h.savedCount);
    t.savedFirst = static_cast<std::uint32_t>(taken.lineEnds.size());
    t.savedCount = static_cast<std::uint32_t>(takenLines[k].size());
    for (const std::string& s : takenLines[k]) taken.AddSavedLine(s);
    shift += static_cast<std::int32_t>(h.savedCount) - h.count;
  }
  step.hunks = std::move(taken.hunks);
  step.lineEnds = std::move(taken.lineEnds);
  step.bytes = std::move(taken.bytes);

  // The cursor and the marks.
  RestoreMarks(ed, history, w, step.marks);
  TextLine* cursor = LineByNumber(ed, history, w, step.cursor.line);
  // LineByNumber stops at the last line for a number past the end, so the real number is taken
  // from the line it found.
  const std::int32_t cursorNumber = NumberOfLine(ed, history, w, *cursor);
  w.cursorLine = cursor;
  w.cursorColumn = ClampColumn(step.cursor.column);
  w.cursorLineNumber = cursorNumber;
  SetAnchor(ed, history, *cursor, cursorNumber);
  // Swapped after use, so the next application puts the cursor and marks where the way back needs
  // them.
  std::swap(step.cursor, step.otherCursor);
  std::swap(step.marks, step.otherMarks);
  ed.changes.completeRedrawDue = true;
  ed.changes.linesChanged = true;
  return Applied::kDone;
}

}  // namespace editor
