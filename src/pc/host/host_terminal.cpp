#include "pc/host/host_terminal.h"

#include <curses.h>
#include <langinfo.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <stdexcept>
#include <string_view>

#include "pc/terminal/background_erase.h"

namespace pc {

namespace {

// Key codes given to the sequences added with define_key.
constexpr int kFallbackBase = 0x4000;

// --- giving the terminal back from a signal handler --------------------------
// A handler has no object to reach, so the one thing this unit keeps outside
// an object is what such a handler needs: the terminal modes as found and
// the bytes that undo ours, prepared while the terminal is taken. Only
// async-signal-safe calls use it.

constexpr int kTerminatingSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kSignalCount = std::size(kTerminatingSignals) + std::size(kCrashSignals);

struct SignalRestore {
  volatile sig_atomic_t armed = 0;
  termios modes{};
  char text[512] = {};
  std::size_t length = 0;
  int signals[kSignalCount] = {};
  struct sigaction previous[kSignalCount] = {};
};

SignalRestore& TheSignalRestore() {
  static SignalRestore restore;
  return restore;
}

bool IsCrashSignal(int signal) {
  for (int s : kCrashSignals)
    if (s == signal) return true;
  return false;
}

void OnSignal(int signal, siginfo_t* info, void* /*context*/) {
  SignalRestore& r = TheSignalRestore();
  if (r.armed) {
    r.armed = 0;
    ssize_t ignored = write(STDOUT_FILENO, r.text, r.length);
    (void)ignored;
    tcsetattr(STDIN_FILENO, TCSANOW, &r.modes);
  }
  if (IsCrashSignal(signal)) {
    // Whatever handled it before (the default, or a sanitizer) takes over:
    // a real fault repeats when the handler returns and meets it; a signal
    // that was sent (kill, raise, abort) is sent again.
    for (int i = 0; i < kSignalCount; ++i)
      if (r.signals[i] == signal) sigaction(signal, &r.previous[i], nullptr);
    if (info == nullptr || info->si_code <= 0) raise(signal);
    return;
  }
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void ArmSignalRestore(const termios& modes, const std::string& undo) {
  SignalRestore& r = TheSignalRestore();
  r.modes = modes;
  r.length = std::min(undo.size(), sizeof r.text);
  std::memcpy(r.text, undo.data(), r.length);
  int i = 0;
  struct sigaction action {};
  action.sa_sigaction = OnSignal;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  for (int s : kTerminatingSignals) {
    r.signals[i] = s;
    sigaction(s, &action, &r.previous[i++]);
  }
  for (int s : kCrashSignals) {
    r.signals[i] = s;
    sigaction(s, &action, &r.previous[i++]);
  }
  r.armed = 1;
}

void DisarmSignalRestore() {
  SignalRestore& r = TheSignalRestore();
  if (!r.armed) return;
  r.armed = 0;
  for (int i = 0; i < kSignalCount; ++i) sigaction(r.signals[i], &r.previous[i], nullptr);
}

// DECSTBM without rows: the scroll region is the whole screen again.
constexpr std::string_view kResetRegion = "\x1b[r";
// Bracketed paste: the terminal marks pasted text, so that it is typed as
// it is (no auto-indent). Terminals without the mode ignore it.
constexpr std::string_view kPasteMarksOn = "\x1b[?2004h";
constexpr std::string_view kPasteMarksOff = "\x1b[?2004l";

// A string capability of the terminal's description, or "" when it lacks it.
std::string Capability(const char* name) {
  char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
  return value;
}

// ncurses needs a UTF-8 locale to show the PC glyphs; the environment's,
// else C.UTF-8. Of the other categories only the messages (of system
// errors) are the environment's: the program formats its numbers, dates
// and comparisons itself, and each category costs a file to load.
void ChooseUtf8Locale() {
  std::setlocale(LC_MESSAGES, "");
  std::setlocale(LC_CTYPE, "");
  const char* codeset = nl_langinfo(CODESET);
  if (codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0) return;
  std::setlocale(LC_CTYPE, "C.UTF-8");
}

// The xterm modifier sequences the program decodes; a terminal description
// that lacks them (TERM=screen) would let ncurses split them up.
std::vector<std::string> ModifierSequences() {
  std::vector<std::string> sequences;
  for (int m = 2; m <= 8; ++m) {
    for (char final : std::string_view("ABCDHFPQRS"))
      sequences.push_back("\x1b[1;" + std::to_string(m) + final);
    for (int n : {2, 3, 5, 6, 15, 17, 18, 19, 20, 21})
      sequences.push_back("\x1b[" + std::to_string(n) + ";" + std::to_string(m) + "~");
  }
  for (const char* s : {"\x1b[1~", "\x1b[4~", "\x1b[H", "\x1b[F", "\x1bOH", "\x1bOF", "\x1b[Z"})
    sequences.push_back(s);
  // The marks around pasted text, so that ncurses hands them over whole.
  for (const char* s : {"\x1b[200~", "\x1b[201~"}) sequences.push_back(s);
  return sequences;
}

std::string_view Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// The description's rep as ECMA-48 REP: the character, then CSI count-1 b.
bool IsAnsiRepeat(const std::string& rep) { return rep == "%p1%c\x1b[%p2%{1}%-%db"; }

// What the terminal's description and output modes allow the frame encoder.
TerminalTraits ReadTraits(ColourDepth depth, const std::string& cursorStyle, std::string_view term) {
  TerminalTraits traits;
  traits.depth = depth;
  TerminalSetting setting;
  setting.term = term;
  setting.bceFlag = tigetflag("bce") > 0;
  setting.tmux = Environment("TMUX");
  setting.termProgram = Environment("TERM_PROGRAM");
  setting.screenSession = Environment("STY");
  traits.backgroundErase = ErasesWithBackground(setting);
  traits.repeatsCharacter = IsAnsiRepeat(Capability("rep"));
  traits.scrollByCount = !Capability("indn").empty() && !Capability("rin").empty();
  termios modes{};
  if (tcgetattr(STDOUT_FILENO, &modes) == 0)
    traits.newlineAddsReturn = (modes.c_oflag & OPOST) != 0 && (modes.c_oflag & ONLCR) != 0;
  std::string normal = Capability("cnorm");
  std::string visible = Capability("cvvis");
  traits.hideCursor = Capability("civis");
  // DECSCUSR: 1 blinking block, 3 blinking underline, as the PC's cursor.
  traits.showUnderline = normal + (cursorStyle.empty() ? "" : tparm(cursorStyle.c_str(), 3L));
  traits.showBlock = (visible.empty() ? normal : visible) + (cursorStyle.empty() ? "" : tparm(cursorStyle.c_str(), 1L));
  return traits;
}

}  // namespace

HostTerminal::HostTerminal() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
    throw std::runtime_error("standard input and output must be a terminal");
  ChooseUtf8Locale();
  termios modes{};
  tcgetattr(STDIN_FILENO, &modes);

  const char* term = std::getenv("TERM");
  // An unknown TERM and a terminal that cannot place the cursor (TERM=dumb
  // would show only the last row) are refused alike.
  const std::string refusal = "cannot drive the terminal TERM=" + std::string(term != nullptr ? term : "") +
                              ": it is unknown or has no cursor addressing; set TERM to the terminal's own name";
  SCREEN* screen = newterm(nullptr, stdout, stdin);
  if (screen == nullptr) throw std::runtime_error(refusal);
  if (Capability("cup").empty()) {
    endwin();
    delscreen(screen);
    throw std::runtime_error(refusal);
  }
  screen_ = screen;
  active_ = true;
  family_ = TerminalFamilyOf(term != nullptr ? term : "");

  raw();     // Ctrl-C, Ctrl-Z, Ctrl-S, Ctrl-Q reach the program as bytes
  nonl();    // Enter stays 13, apart from Ctrl-J
  noecho();
  keypad(stdscr, TRUE);
  set_escdelay(kEscapeDelayMs);
  scrollok(stdscr, FALSE);
  leaveok(stdscr, FALSE);
  SetUpColours();
  DefineFallbackKeys();

  cursorStyle_ = Capability("Ss");
  cursorReset_ = Capability("Se");
  if (cursorReset_.empty() && !cursorStyle_.empty()) cursorReset_ = tparm(cursorStyle_.c_str(), 0L);

  // xterm sends Alt-letter as an 8-bit letter unless asked for Esc + letter.
  xtermMeta_ = term != nullptr && std::strncmp(term, "xterm", 5) == 0;
  if (xtermMeta_) {
    std::fputs("\x1b[?1036s\x1b[?1036h", stdout);
    std::fflush(stdout);
  }

  // The Linux console has no bracketed paste.
  pasteMarks_ = family_ != TerminalFamily::kLinuxConsole;
  if (pasteMarks_) Write(kPasteMarksOn);

  traits_ = ReadTraits(depth_, cursorStyle_, term != nullptr ? term : "");
  // ncurses owes an initial clear, which it makes by writing blanks over
  // every row, and stdscr starts touched, so the first key read would
  // refresh it and do so again. The frames clear the terminal themselves:
  // ncurses is let off both, and the refresh sends only its set-up.
  clearok(newscr, FALSE);
  untouchwin(stdscr);
  doupdate();

  // The scroll region the frames set is reset before the shell's screen comes back.
  std::string undo = std::string(kResetRegion) + cursorReset_;
  if (xtermMeta_) undo += "\x1b[?1036r";
  if (pasteMarks_) undo += kPasteMarksOff;
  for (const char* name : {"sgr0", "cnorm", "rmkx", "rmcup"}) undo += Capability(name);
  ArmSignalRestore(modes, undo);
}

HostTerminal::~HostTerminal() { Restore(); }

void HostTerminal::Restore() {
  if (!active_) return;
  doupdate();
  Write(kResetRegion);
  active_ = false;
  Emit(cursorReset_.c_str());
  if (xtermMeta_) std::fputs("\x1b[?1036r", stdout);
  if (pasteMarks_) std::fwrite(kPasteMarksOff.data(), 1, kPasteMarksOff.size(), stdout);
  std::fflush(stdout);
  endwin();
  delscreen(static_cast<SCREEN*>(screen_));
  screen_ = nullptr;
  DisarmSignalRestore();
}

// The frames set the colours with bytes of their own; ncurses only tells
// how many the terminal has, so no colour pairs are defined with it.
void HostTerminal::SetUpColours() {
  if (!has_colors() || start_color() == ERR) return;
  if (COLORS >= 16 && COLOR_PAIRS >= PairCount(ColourDepth::kSixteen) + 1) {
    depth_ = ColourDepth::kSixteen;
  } else if (COLORS >= 8 && COLOR_PAIRS >= PairCount(ColourDepth::kEight) + 1) {
    depth_ = ColourDepth::kEight;
    assume_default_colors(COLOR_BLACK, COLOR_BLACK);
  }
}

void HostTerminal::DefineFallbackKeys() {
  for (std::string& sequence : ModifierSequences()) {
    if (key_defined(sequence.c_str()) != 0) continue;  // known, or a prefix of a known key
    int code = kFallbackBase + static_cast<int>(fallbacks_.size());
    if (define_key(sequence.c_str(), code) == OK) fallbacks_.push_back(std::move(sequence));
  }
}

const std::string* HostTerminal::FallbackSequence(int keyCode) const {
  int index = keyCode - kFallbackBase;
  if (index < 0 || index >= static_cast<int>(fallbacks_.size())) return nullptr;
  return &fallbacks_[index];
}

void HostTerminal::Emit(const char* capability) {
  if (capability == nullptr || *capability == '\0') return;
  tputs(capability, 1, putchar);
  std::fflush(stdout);
}

bool HostTerminal::LeaveAlternateScreen() {
  if (!active_) return false;
  std::string leave = Capability("rmcup");
  if (leave.empty()) return false;
  doupdate();
  Write(kResetRegion);
  Emit(cursorReset_.c_str());
  Emit(Capability("cnorm").c_str());
  // The shell's screen is the shell's: a paste there is not marked.
  if (pasteMarks_) Write(kPasteMarksOff);
  Emit(leave.c_str());
  return true;
}

void HostTerminal::EnterAlternateScreen() {
  if (!active_) return;
  Emit(Capability("smcup").c_str());
  if (pasteMarks_) Write(kPasteMarksOn);
}

TerminalTraits HostTerminal::Traits() const {
  TerminalTraits traits = traits_;
  traits.exactWidth = getmaxx(stdscr) == kScreenColumns;
  return traits;
}

void HostTerminal::Write(std::string_view bytes) {
  if (!active_) return;
  // Straight to the terminal in one call: stdout is line-buffered there,
  // and would send a frame one row at a time.
  std::fflush(stdout);
  while (!bytes.empty()) {
    const ssize_t n = write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // a terminal gone takes nothing more
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void HostTerminal::SettleCurses() {
  if (!active_) return;
  wrefresh(stdscr);
}

}  // namespace pc
