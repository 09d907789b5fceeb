/*
 * Adds scrolls to a fixed log, joining one to the entry before it when rectangle, fill and
 * direction agree.
 */
#include "pc/scroll_log.h"

namespace pc {

void ScrollLog::Add(const ScrollRecord& scroll) {
  if (scroll.lines == 0) return;
  if (count_ > 0) {
    ScrollRecord& last = records_[count_ - 1];
    bool sameRectangle = last.left == scroll.left && last.top == scroll.top &&
                         last.right == scroll.right && last.bottom == scroll.bottom && last.fill == scroll.fill;
    // Up 1 and down 1 must not cancel out: the line pushed off comes back blank.
    if (sameRectangle && (last.lines > 0) == (scroll.lines > 0)) {
      last.lines += scroll.lines;
      return;
    }
  }
  if (count_ == kCapacity) {
    lost_ = true;
    return;
  }
  records_[count_++] = scroll;
}

}  // namespace pc
