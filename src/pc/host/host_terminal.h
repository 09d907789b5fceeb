// The terminal session: the terminal taken with ncursesw (raw mode, no
// echo, keypad keys, alternate screen, short escape delay, bracketed paste)
// and given back
// as it was, also when the program is ended by a signal or crashes.
// ncurses reads the keys; the screen is written with the bytes of
// FrameEncoder (Write), for which Traits describes the terminal.
#pragma once

#include <string>
#include <vector>

#include <string_view>

#include "pc/terminal/host_cell_look.h"
#include "pc/terminal/key_decoder.h"
#include "pc/terminal/terminal_encoder.h"

namespace pc {

class HostTerminal {
 public:
  // Escape timeout that tells a lone Esc from the start of a sequence.
  static constexpr int kEscapeDelayMs = 25;

  // Takes the terminal; throws std::runtime_error when standard input and
  // output are not a terminal ncurses can drive.
  HostTerminal();
  ~HostTerminal();
  HostTerminal(const HostTerminal&) = delete;
  HostTerminal& operator=(const HostTerminal&) = delete;

  // Gives the terminal back: modes, cursor and the shell's screen. Once
  // only; later calls do nothing.
  void Restore();
  bool Active() const { return active_; }

  TerminalFamily Family() const { return family_; }
  ColourDepth Depth() const { return depth_; }

  // The shell's own screen (leaving the alternate screen) and back; false
  // when the terminal has no alternate screen.
  bool LeaveAlternateScreen();
  void EnterAlternateScreen();

  // What the frame encoder may use (exactWidth as the terminal is now).
  TerminalTraits Traits() const;
  // Sends bytes to the terminal at once.
  void Write(std::string_view bytes);
  // ncurses has changed the screen behind the frames (a resize): it is
  // brought to rest, so that it writes nothing more of its own.
  void SettleCurses();

  // The raw sequence of a key code that was added with define_key because
  // the terminal's description lacks it; nullptr for any other code.
  const std::string* FallbackSequence(int keyCode) const;

 private:
  void SetUpColours();
  void DefineFallbackKeys();
  void Emit(const char* capability);

  bool active_ = false;
  void* screen_ = nullptr;  // the ncurses SCREEN
  TerminalFamily family_ = TerminalFamily::kXterm;
  ColourDepth depth_ = ColourDepth::kNone;
  bool xtermMeta_ = false;  // metaSendsEscape switched on (and to be restored)
  bool pasteMarks_ = false;  // bracketed paste switched on (and to be switched off)
  std::string cursorStyle_;    // DECSCUSR capability (Ss), may be empty
  std::string cursorReset_;    // Se
  TerminalTraits traits_;
  std::vector<std::string> fallbacks_;  // by key code - kFallbackBase
};

}  // namespace pc
