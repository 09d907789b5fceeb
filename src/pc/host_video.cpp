/*
 * Turns changes in video memory into terminal output. Present compares the cells and cursor with
 * shown_ and state_, the record of what the terminal holds, and writes only the difference.
 * Whatever disturbs the terminal (a resize, the notice, a switch of screens) must therefore reset
 * that record or set clearFirst_, or later frames would build on a wrong picture.
 */
#include "pc/host_video.h"

#include <curses.h>

#include <algorithm>
#include <chrono>
#include <string>

namespace pc {

namespace {

// Default colours, the whole screen as scroll region, cursor home, erase.
constexpr const char* kClearScreen = "\x1b[0m\x1b[r\x1b[H\x1b[2J";

// A steady clock, so that changes to the system time cannot upset the intervals; only differences
// between readings mean anything.
std::int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

HostVideo::HostVideo(HostTerminal& terminal) : terminal_(terminal) {
  SetAdapter(3, kEquipment80x25Colour, true);
  shown_.Forget();
}

bool HostVideo::FitsTerminal() const {
  return getmaxy(stdscr) >= kScreenRows && getmaxx(stdscr) >= kScreenColumns;
}

// Sends nothing itself: the flags make the next Present clear and redraw, or show the notice
// again.
void HostVideo::Resized() {
  if (!terminal_.Active()) return;
  terminal_.SettleCurses();
  clearFirst_ = true;
  noticeShown_ = false;  // a notice shown for the old size is drawn again for the new one
}

void HostVideo::ShowScreenAsFound() {
  if (!terminal_.Active() || showingAsFound_) return;
  Present();
  // Switching screens makes the known cursor and terminal state unreliable, so it is dropped
  // before the attempt.
  state_ = TerminalState{};
  if (!terminal_.LeaveAlternateScreen()) return;  // no shell screen to show
  asFound_ = Cells();
  showingAsFound_ = true;
}

void HostVideo::NoteWake() { busySinceMs_ = NowMs(); }

bool HostVideo::PresentIfDue() {
  if (NowMs() - busySinceMs_ < kBusyIntervalMs) return false;
  return Present();
}

bool HostVideo::Present() {
  // Set ahead of the early returns, so a call that sends nothing also restarts the interval of
  // PresentIfDue.
  busySinceMs_ = NowMs();
  if (!terminal_.Active()) return false;
  if (showingAsFound_) {
    // Only cells count here: a cursor movement alone does not bring the program's screen back.
    if (Cells() == asFound_) return false;
    showingAsFound_ = false;
    terminal_.EnterAlternateScreen();
    clearFirst_ = true;
  }
  if (!FitsTerminal()) {
    if (noticeShown_) return false;
    ShowTooSmallNotice();
    return true;
  }
  std::string bytes;
  if (clearFirst_ || noticeShown_) {
    bytes = kClearScreen;
    // Records what kClearScreen leaves behind: cursor at 1,1 and a scroll region over the
    // terminal's full height, which may exceed the 25 rows used.
    state_ = TerminalState{};
    state_.cursorKnown = true;
    state_.column = state_.row = 1;
    state_.regionTop = 1;
    state_.regionBottom = getmaxy(stdscr);
    shown_.Forget();
    clearFirst_ = noticeShown_ = false;
  }
  CursorLook look = CursorLookOf(CursorShape(), VideoMode() == 7 ? 14 : 8);
  int column = std::clamp(CursorColumn(), 1, kScreenColumns);
  int row = std::clamp(CursorRow(), 1, kScreenRows);
  // A hidden cursor matches wherever it stands; a visible one must also be in the right place.
  bool cursorShown = state_.lookKnown && state_.look == look &&
                     (look == CursorLook::kHidden || (state_.cursorKnown && state_.column == column && state_.row == row));
  // Nothing new (a program polling the keyboard in a loop): no output.
  if (bytes.empty() && cursorShown && shown_.Matches(Cells())) {
    // The cells already include these scrolls; kept, they would be passed to the next DiffFrames
    // as new ones.
    ClearScrolls();
    return false;
  }
  TerminalTraits traits = terminal_.Traits();
  DiffOptions options;
  options.scrollFillsBlanks = traits.exactWidth && traits.backgroundErase;
  options.shiftCells = traits.exactWidth;
  options.depth = traits.depth;
  FrameEncoder encoder(traits, Cells());
  DiffFrames(shown_, Cells(), Scrolls().Records(), options, column, row, look, encoder);
  bytes += encoder.Finish(state_);
  terminal_.Write(bytes);
  // The frame has been written, so these cells become the base for the next comparison.
  shown_.cells = Cells();
  shown_.unknown.reset();
  ClearScrolls();
  return true;
}

void HostVideo::ShowTooSmallNotice() {
  noticeShown_ = true;
  // Short, so that the whole of it fits also a terminal much narrower than 80.
  std::string notice = "BootFlip needs 80 x 25 or more; this terminal is " +
                       std::to_string(getmaxx(stdscr)) + " x " + std::to_string(getmaxy(stdscr)) +
                       ".";
  // The lower limit of 1 keeps a negative width from turning into a huge unsigned length.
  notice.resize(std::min<std::size_t>(notice.size(), static_cast<std::size_t>(std::max(getmaxx(stdscr), 1))));
  TerminalTraits traits = terminal_.Traits();
  terminal_.Write(kClearScreen + notice + traits.hideCursor);
  state_ = TerminalState{};
  shown_.Forget();
}

}  // namespace pc
