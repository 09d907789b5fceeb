#include "pc/host/host_video.h"

#include <curses.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace pc {

namespace {

// Default colours, the whole screen as scroll region, cursor home, erase.
constexpr const char* kClearScreen = "\x1b[0m\x1b[r\x1b[H\x1b[2J";

// The words of text in rows of at most width characters (a longer word is
// cut), at most height rows, a row ended by CR LF before the next.
std::string WrapToRows(std::string_view text, std::size_t width, std::size_t height) {
  std::string out;
  std::string row;
  std::size_t rows = 0;
  auto endRow = [&] {
    if (rows++ > 0) out += "\r\n";
    out += row.substr(0, width);
    row.clear();
  };
  std::size_t at = 0;
  while (at < text.size() && rows < height) {
    const std::size_t end = std::min(text.find(' ', at), text.size());
    const std::string_view word = text.substr(at, end - at);
    if (!row.empty() && row.size() + 1 + word.size() > width) endRow();
    if (rows >= height) break;
    if (!row.empty()) row += ' ';
    row += word;
    at = end + 1;
  }
  if (!row.empty() && rows < height) endRow();
  return out;
}

std::int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// The program is busy from its start: what it draws before it first waits
// (a file read quickly) reaches the terminal as one frame, a long start's
// progress after kBusyIntervalMs.
HostVideo::HostVideo(HostTerminal& terminal) : terminal_(terminal), busySinceMs_(NowMs()) {
  SetAdapter(3, kEquipment80x25Colour, true);
}

bool HostVideo::FitsTerminal() const {
  return getmaxy(stdscr) >= kScreenRows && getmaxx(stdscr) >= kScreenColumns;
}

void HostVideo::Resized() {
  if (!terminal_.Active()) return;
  terminal_.SettleCurses();
  clearFirst_ = true;
  noticeShown_ = false;  // a notice shown for the old size is drawn again for the new one
}

void HostVideo::ShowScreenAsFound() {
  if (!terminal_.Active() || showingAsFound_) return;
  PresentAll();
  presenter_.Forget(TerminalState{});
  if (!terminal_.LeaveAlternateScreen()) return;  // no shell screen to show
  asFound_ = Cells();
  showingAsFound_ = true;
}

void HostVideo::NoteWake() { busySinceMs_ = NowMs(); }

bool HostVideo::PresentIfDue() {
  if (NowMs() - busySinceMs_ < kBusyIntervalMs) return false;
  return Present();
}

bool HostVideo::Present() { return Show(true); }

bool HostVideo::PresentAll() { return Show(false); }

int HostVideo::MsUntilHeldRowsDue() const {
  // Held rows wait only on a screen that shows; Present after their due
  // moment sends them.
  std::optional<std::int64_t> due = presenter_.HeldRowsDueMs();
  if (!due || !terminal_.Active() || showingAsFound_ || noticeShown_) return -1;
  return static_cast<int>(std::max<std::int64_t>(*due - NowMs(), 0));
}

bool HostVideo::Show(bool holdStatus) {
  busySinceMs_ = NowMs();
  if (!terminal_.Active()) return false;
  if (showingAsFound_) {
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
    TerminalState cleared;
    cleared.cursorKnown = true;
    cleared.column = cleared.row = 1;
    cleared.regionTop = 1;
    cleared.regionBottom = getmaxy(stdscr);
    presenter_.Forget(cleared);
    clearFirst_ = noticeShown_ = false;
  }
  bytes += presenter_.Frame(*this, terminal_.Traits(), busySinceMs_, holdStatus);
  ClearScrolls();
  if (bytes.empty()) return false;
  terminal_.Write(bytes);
  return true;
}

void HostVideo::ShowTooSmallNotice() {
  noticeShown_ = true;
  // Short and wrapped at the terminal's width, so that the whole of it
  // shows also on a terminal much narrower than 80.
  const std::string notice = "BootFlip needs 80 x 25 or more; this terminal is " +
                             std::to_string(getmaxx(stdscr)) + " x " + std::to_string(getmaxy(stdscr)) + ".";
  const std::string rows = WrapToRows(notice, static_cast<std::size_t>(std::max(getmaxx(stdscr), 1)),
                                      static_cast<std::size_t>(std::max(getmaxy(stdscr), 1)));
  TerminalTraits traits = terminal_.Traits();
  terminal_.Write(kClearScreen + rows + traits.hideCursor);
  presenter_.Forget(TerminalState{});
}

}  // namespace pc
