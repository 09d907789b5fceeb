// A program run in a real terminal for end-to-end tests: a detached tmux
// server of its own with one 80 x 25 window (no status line, short escape
// time), keys sent with send-keys, the screen read back with capture-pane,
// and the program's exit status and terminal modes after it ended.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

// Output and exit status of a command run without a shell.
struct CommandResult {
  int status = -1;  // exit status, or 128 + signal
  std::string output;  // standard output and standard error
};
CommandResult RunCommand(const std::vector<std::string>& argv);

// A file's bytes; nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);
// Polls the file until it holds the content (written by a program that
// runs on) or the deadline passes; what it held last.
std::optional<std::string> WaitForFileToHold(const std::string& path, const std::string& content,
                                             int timeoutMs = 20000);

// The text in single quotes for /bin/sh.
std::string ShellQuote(const std::string& text);

class TmuxSession {
 public:
  struct Options {
    int columns = 80;
    int rows = 25;
    std::string term;  // the pane's TERM (tmux default-terminal); empty: tmux's own
    std::map<std::string, std::string> environment;  // set for the program
  };

  static bool Available();

  // Starts the command line (for /bin/sh) in the window.
  explicit TmuxSession(const std::string& program) : TmuxSession(program, Options{}) {}
  TmuxSession(const std::string& program, const Options& options);
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // Keys by tmux name ("F1", "S-F3", "C-Left", "M-q", "Escape"), each
  // argument one key; SendText types the text literally.
  void SendKeys(const std::vector<std::string>& keys);
  void SendText(const std::string& text);
  // Pastes the text as tmux does (paste-buffer -p): each LF as CR, with the
  // bracketed-paste marks when the program has asked for them.
  void Paste(const std::string& text);
  void Resize(int columns, int rows);

  // The window's text, one line per row.
  std::string Capture();
  // Polls the window until it holds the text; false (and the last capture
  // in pane) when the deadline passes first.
  bool WaitForText(const std::string& text, std::string* pane = nullptr, int timeoutMs = 20000);

  // From now on the bytes the program writes to its terminal are recorded
  // (tmux pipe-pane); TakeOutput gives those recorded since the last call,
  // once no more have come for settleMs.
  void RecordOutput();
  std::string TakeOutput(int settleMs = 300);

  // The program's exit status once it has ended, nothing when it has not
  // within the deadline.
  std::optional<int> WaitForExit(int timeoutMs = 20000);
  // Process id of the program (it writes it as it starts).
  std::optional<int> ProgramPid(int timeoutMs = 20000);
  // `stty -a` of the terminal, taken after the program ended.
  std::string TerminalModesAfterExit(int timeoutMs = 20000);
  // A folder of the session's own, for files of the test.
  const std::string& Folder() const { return folder_; }

 private:
  CommandResult Tmux(std::vector<std::string> arguments);
  std::optional<std::string> WaitForFile(const std::string& name, int timeoutMs);

  std::string socket_;
  std::string folder_;
  std::size_t outputTaken_ = 0;  // bytes of the recording given out already
};

}  // namespace e2e
