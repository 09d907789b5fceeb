#include <algorithm>
#include <vector>

#include "editor/commands/block_editing.h"
#include "editor/commands/block_surgery.h"
#include "editor/store/block_markers.h"
#include "editor/store/line_edit.h"
#include "editor/store/line_memory.h"
#include "editor/store/message_numbers.h"
#include "editor/store/text_line.h"

namespace editor {
namespace {

// The block lies on the cursor line: the line is rebuilt with the block's
// characters inserted at the cursor column.
bool CopyWithinLine(EditorState& ed, TextLine& line, int c) {
  const int b = ed.blockBegin.column;
  const int e = ed.blockEnd.column;
  const int count = e - b;
  const int span = std::max({static_cast<int>(line.capacity()), c - 1, e - 1});
  std::vector<std::uint8_t> rebuilt;
  rebuilt.reserve(static_cast<std::size_t>(span + count) + 1);
  rebuilt.push_back(kBlank);  // position 0
  for (int i = 1; i < c; ++i) rebuilt.push_back(line.CharAt(i));
  for (int i = b; i < e; ++i) rebuilt.push_back(line.CharAt(i));
  for (int i = c; i <= span; ++i) rebuilt.push_back(line.CharAt(i));
  int length = static_cast<int>(rebuilt.size()) - 1;
  while (length > 0 && rebuilt[length] == kBlank) --length;
  if (!EnsureRoom(ed, line, length)) return false;
  for (int i = 1; i <= line.capacity(); ++i) {
    line.text[i] = i < static_cast<int>(rebuilt.size()) ? rebuilt[i] : kBlank;
  }
  ShiftMarkerColumns(ed, line, static_cast<Column>(c), static_cast<Column>(count));
  ed.blockBegin.column = static_cast<Column>(c);
  ed.blockEnd.column = static_cast<Column>(c + count);
  return true;
}

// The copy lines between the cursor line and its tail are freed and the
// tail goes back where it was: the text is as before the copy.
void TakeBackCopy(EditorState& ed, TextLine& l, int c, TextLine& tail) {
  while (l.next != &tail) {
    TextLine* copy = l.next;
    l.next = copy->next;
    tail.prev = &l;
    FreeLine(ed, copy);
  }
  AppendGrownNextLine(ed, l, c - 1);
}

// A copy cut short by memory: the lines copied so far are joined to the
// cursor line and its tail and become the block, which ends after the text
// of the last line copied. The joins are settled before either is made;
// false when one is refused (message shown) or nothing but blanks was
// copied, and the caller then takes the copy back.
bool JoinCutShortCopy(EditorState& ed, TextLine& l, int c, int copied, TextLine& lastCopy, TextPosition& end) {
  const int column = LineLength(lastCopy);
  if (copied == 1 && column == 0) return false;
  const int tailLength = LineLength(*lastCopy.next);
  if (copied == 1 && !EnsureRoom(ed, l, JoinedNeed(c - 1, tailLength > 0 ? column + tailLength : column))) {
    return false;
  }
  if (!JoinNext(ed, lastCopy, column)) return false;
  AppendGrownNextLine(ed, l, c - 1);
  end = copied == 1 ? TextPosition{&l, static_cast<Column>(c + column)}
                    : TextPosition{&lastCopy, static_cast<Column>(column + 1)};
  return true;
}

// The block spans lines or lies in another line than the cursor: the
// cursor line is split, the block is copied line by line between the two
// halves, and the halves are joined to the copy.
bool CopyAcrossLines(EditorState& ed, TextLine& l, int c) {
  TextLine* const b = ed.blockBegin.line;
  TextLine* const e = ed.blockEnd.line;
  const int bc = ed.blockBegin.column;
  const int ec = ed.blockEnd.column;
  const bool oneLine = b == e;

  // What the joins of the whole copy will ask for, checked before anything
  // changes: the first copy line after position c - 1 of the cursor line,
  // and the cursor line's tail after the last copy line.
  const int lengthL = LineLength(l);
  const int tailLength = c <= lengthL ? lengthL - c + 1 : 0;
  const int firstLength = oneLine ? LengthWithin(*b, bc, ec - 1) : LengthWithin(*b, bc, b->capacity());
  const int lastWidth = oneLine ? ec - bc : ec - 1;
  const int lastLength = oneLine ? firstLength : LengthWithin(*e, 1, ec - 1);
  const int needL = oneLine ? JoinedNeed(c - 1, tailLength > 0 ? lastWidth + tailLength : firstLength)
                            : JoinedNeed(c - 1, firstLength);
  const int needLast = oneLine ? 0 : JoinedNeed(lastWidth, tailLength);
  // The last copy line is made with room for the tail; by the line rule it
  // may hold more than 132 positions only if its own text needed them.
  if (!LineRuleAllows(l, needL) || (needLast > kMaxLineRequest && needLast > RoundLineSize(ed, lastLength) - 1)) {
    ed.ReportError(kMessageLineTooLong);
    return false;
  }
  // Room for the first join is made now, under the normal reserve, so no
  // join below can be refused after the copy.
  if (!EnsureRoom(ed, l, needL)) return false;
  const int lastBuffer = RoundLineSize(ed, std::max(lastLength, needLast));

  TextLine* lastCopy = nullptr;
  TextLine* tail = nullptr;
  int copied = 0;
  bool complete = false;
  {
    MemoryReserveScope reserve(ed, kCopyBlockReserve);
    tail = SplitLineAt(ed, {&l, static_cast<Column>(c)});
    if (tail == nullptr) return false;
    // The block's first characters are read where they are now: in the
    // tail when the cursor stood on the begin line before the block.
    TextLine* p = b == &l ? tail : b;
    int from = b == &l ? bc - c + 1 : bc;
    TextLine* previous = &l;
    while (p != nullptr) {
      const bool last = oneLine || p == e;
      const int to = oneLine ? from + (ec - bc) - 1 : (p == e ? ec - 1 : p->capacity());
      const int length = LengthWithin(*p, from, to);
      const int buffer = last && !oneLine ? lastBuffer : RoundLineSize(ed, length);
      TextLine* copy = AllocLineOfSize(ed, buffer);
      if (copy == nullptr) {
        // Cut short: what was copied stays and is joined below.
        ed.errorFlag = false;
        break;
      }
      std::copy_n(p->text.get() + std::max(from, 1), length, copy->text.get() + 1);
      InsertLineAfter(*previous, *copy);
      previous = lastCopy = copy;
      ++copied;
      if (last) {
        complete = true;
        break;
      }
      p = p->next;
      from = 1;
    }
  }
  TextPosition end;
  if (complete) {
    AppendGrownNextLine(ed, l, c - 1);
    if (copied == 1) lastCopy = &l;
    const int column = copied == 1 ? c - 1 + lastWidth : lastWidth;
    end = {lastCopy, static_cast<Column>(column + 1)};
    AppendGrownNextLine(ed, *lastCopy, column);
  } else if (copied == 0 || ![&] {
               // Memory ran out and was reported: a join refused for it too
               // says nothing more.
               const QuietReports quiet(ed);
               return JoinCutShortCopy(ed, l, c, copied, *lastCopy, end);
             }()) {
    TakeBackCopy(ed, l, c, *tail);
    ed.errorFlag = true;
    return false;
  }
  ed.blockBegin = {&l, static_cast<Column>(c)};
  ed.blockEnd = end;
  return true;
}

}  // namespace

void CopyBlock(EditorState& ed) { PlaceBlockAtCursor(ed, true, CopyWithinLine, CopyAcrossLines); }

}  // namespace editor
