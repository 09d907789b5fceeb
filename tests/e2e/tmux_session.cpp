/*
 * Runs a program in a private tmux server and follows it through two channels: tmux commands for
 * the keys and the screen, and small files in a temporary folder for pid, exit status, terminal
 * modes and recorded output. The constructor makes the folder, names the socket after it and
 * starts the session; later tmux calls go through Tmux, which adds that socket and leaves the
 * process work to RunCommand. As the program runs on by itself, the waiting methods poll the
 * screen or a file up to a deadline. TakeOutput has bytes to give only after RecordOutput.
 */
#include "tmux_session.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace e2e {

namespace {

// How often a wait looks again.
constexpr auto kPollInterval = std::chrono::milliseconds(20);

// Polls check until it gives a value or timeoutMs pass.
template <typename Check>
auto PollUntil(int timeoutMs, Check check) -> decltype(check()) {
  // The steady clock keeps the deadline in place when the system time is changed.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (true) {
    if (auto value = check()) return value;
    // One more look after the deadline, so that a value that came in the meantime still counts;
    // with timeoutMs 0 a failing check runs twice and never sleeps.
    if (std::chrono::steady_clock::now() >= deadline) return check();
    std::this_thread::sleep_for(kPollInterval);
  }
}

}  // namespace

std::optional<std::string> WaitForFileToHold(const std::string& path, const std::string& content, int timeoutMs) {
  // A missing file compares unequal and is polled again. The verdict is dropped: the caller gets
  // the content itself, which shows the difference when the wait ran out.
  PollUntil(timeoutMs, [&] { return ReadWholeFile(path) == content; });
  return ReadWholeFile(path);
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream content;
  // An empty file inserts nothing here and still gives an empty string, distinct from the nullopt
  // of a file that cannot be opened.
  content << in.rdbuf();
  return content.str();
}

CommandResult RunCommand(const std::vector<std::string>& argv) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) throw std::runtime_error("pipe failed");
  pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    dup2(pipeEnds[1], STDOUT_FILENO);
    dup2(pipeEnds[1], STDERR_FILENO);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    int devNull = open("/dev/null", O_RDONLY);
    if (devNull >= 0) dup2(devNull, STDIN_FILENO);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // Reached only when execvp failed; 127 is the shell's status for a command not found, so
    // Available is false without tmux. _exit skips the exit handlers and stream buffers copied
    // from the parent.
    _exit(127);
  }
  // While the parent holds a write end, the read loop below would never see end of file.
  close(pipeEnds[1]);
  CommandResult result;
  char buffer[4096];
  // The pipe is drained before waitpid, since a child blocked on a full pipe would never end.
  while (true) {
    ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    result.output.append(buffer, static_cast<std::size_t>(got));
  }
  close(pipeEnds[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // A child killed by signal 9 gives 137.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

std::string ShellQuote(const std::string& text) {
  std::string quoted = "'";
  // A quote cannot be escaped inside single quotes, so each one closes the string, adds an escaped
  // quote and opens it again: it's becomes 'it'\''s'.
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

bool TmuxSession::Available() { return RunCommand({"tmux", "-V"}).status == 0; }

TmuxSession::TmuxSession(const std::string& program, const Options& options) {
  std::string pattern = (std::filesystem::temp_directory_path() / "bootflip-e2e-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern then holds the real folder name.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a folder");
  folder_ = pattern;
  socket_ = "bootflip-e2e-" + std::filesystem::path(folder_).filename().string();

  std::string environment;
  for (const auto& [name, value] : options.environment) environment += name + "=" + ShellQuote(value) + " ";
  // The program writes its pid and becomes that process; after it, the
  // shell records its exit status and the terminal's modes, then waits on
  // the terminal so that the pane stays alive, with what the program wrote
  // last, until the session is killed.
  std::string inner = "echo $$ > " + ShellQuote(folder_ + "/pid") + "; exec env " + environment + program;
  // The status goes to exit.tmp and is renamed only after stty has finished, so once exit appears,
  // both it and the modes file are complete. inner is quoted as a whole on top of its own quotes
  // because it is one argument of sh -c.
  std::string command = "unset TMUX; sh -c " + ShellQuote(inner) + "; echo $? > " +
                        ShellQuote(folder_ + "/exit.tmp") + "; stty -a > " +
                        ShellQuote(folder_ + "/stty") + " 2>&1; mv " + ShellQuote(folder_ + "/exit.tmp") +
                        " " + ShellQuote(folder_ + "/exit") + "; read ignored";

  // A lone ";" separates tmux commands within one call, so the options are set before new-session
  // creates the pane.
  std::vector<std::string> start = {"start-server", ";", "set", "-g", "status", "off", ";",
                                    "set", "-sg", "escape-time", "10", ";"};
  if (!options.term.empty()) {
    for (const char* a : {"set", "-g", "default-terminal"}) start.push_back(a);
    start.push_back(options.term);
    start.push_back(";");
  }
  for (const char* a : {"new-session", "-d", "-x"}) start.push_back(a);
  start.push_back(std::to_string(options.columns));
  start.push_back("-y");
  start.push_back(std::to_string(options.rows));
  start.push_back(command);
  CommandResult started = Tmux(start);
  if (started.status != 0) throw std::runtime_error("tmux did not start: " + started.output);
}

TmuxSession::~TmuxSession() {
  Tmux({"kill-server"});
  std::error_code ignored;
  // With an error code a failed removal is reported there instead of thrown out of the destructor.
  std::filesystem::remove_all(folder_, ignored);
}

CommandResult TmuxSession::Tmux(std::vector<std::string> arguments) {
  // The empty configuration keeps the user's own tmux settings out of the tests.
  std::vector<std::string> argv = {"tmux", "-L", socket_, "-f", "/dev/null"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return RunCommand(argv);
}

void TmuxSession::SendKeys(const std::vector<std::string>& keys) {
  std::vector<std::string> arguments = {"send-keys", "-t", "0"};
  arguments.insert(arguments.end(), keys.begin(), keys.end());
  Tmux(arguments);
}

void TmuxSession::SendText(const std::string& text) { Tmux({"send-keys", "-t", "0", "-l", text}); }

void TmuxSession::Paste(const std::string& text) {
  // The "--" lets the text begin with a dash; -d below deletes the buffer once it is pasted.
  Tmux({"set-buffer", "-b", "pasted", "--", text});
  Tmux({"paste-buffer", "-p", "-d", "-b", "pasted", "-t", "0"});
}

void TmuxSession::Resize(int columns, int rows) {
  Tmux({"resize-window", "-t", "0", "-x", std::to_string(columns), "-y", std::to_string(rows)});
}

std::string TmuxSession::Capture() { return Tmux({"capture-pane", "-p", "-t", "0"}).output; }

bool TmuxSession::WaitForText(const std::string& text, std::string* pane, int timeoutMs) {
  std::string last;
  bool found = PollUntil(timeoutMs, [&] {
    last = Capture();
    return last.find(text) != std::string::npos;
  });
  if (pane != nullptr) *pane = last;
  return found;
}

void TmuxSession::RecordOutput() {
  Tmux({"pipe-pane", "-t", "0", "-o", "cat >> " + ShellQuote(folder_ + "/output")});
}

std::string TmuxSession::TakeOutput(int settleMs) {
  // Settled: the recording has not grown over settleMs of polls.
  std::size_t last = std::string::npos;
  auto since = std::chrono::steady_clock::now();
  std::string output;
  PollUntil(20000, [&] {
    output = ReadWholeFile(folder_ + "/output").value_or("");
    auto now = std::chrono::steady_clock::now();
    // last starts at npos, so the first look always counts as growth and starts the quiet time.
    if (output.size() != last) {
      last = output.size();
      since = now;
    }
    return now - since >= std::chrono::milliseconds(settleMs);
  });
  // With 100 bytes given out and 130 recorded, this gives the last 30; the min keeps substr from
  // throwing if the recording is shorter than outputTaken_.
  std::string taken = output.substr(std::min(outputTaken_, output.size()));
  outputTaken_ = output.size();
  return taken;
}

std::optional<std::string> TmuxSession::WaitForFile(const std::string& name, int timeoutMs) {
  return PollUntil(timeoutMs, [&] { return ReadWholeFile(folder_ + "/" + name); });
}

std::optional<int> TmuxSession::WaitForExit(int timeoutMs) {
  std::optional<std::string> status = WaitForFile("exit", timeoutMs);
  if (!status) return std::nullopt;
  return std::atoi(status->c_str());
}

std::optional<int> TmuxSession::ProgramPid(int timeoutMs) {
  auto pid = PollUntil(timeoutMs, [&]() -> std::optional<int> {
    auto text = ReadWholeFile(folder_ + "/pid");
    // echo writes the newline last, so without it the number may be cut short, as 12 of 1234.
    if (!text || text->empty() || text->back() != '\n') return std::nullopt;
    return std::atoi(text->c_str());
  });
  return pid;
}

std::string TmuxSession::TerminalModesAfterExit(int timeoutMs) {
  if (!WaitForExit(timeoutMs)) return {};
  return ReadWholeFile(folder_ + "/stty").value_or("");
}

}  // namespace e2e
