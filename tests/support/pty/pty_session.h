#pragma once

#include <sys/resource.h>
#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexlin::test_support {

// A limit on the program's resources, set in its process before it starts.
struct ResourceLimit {
  int resource;  // RLIMIT_AS, RLIMIT_STACK, ...
  rlim_t soft;
  // The hard limit stays as it was unless given.
  std::optional<rlim_t> hard;
};
// Sets them in the calling process; for a child between fork and exec.
void setLimits(const std::vector<ResourceLimit>& limits);

// A program run in a pseudo-terminal of its own, as a user's terminal would
// run it. The test keeps the terminal's slave side open, so its modes can be
// read before and after the run.
class PtySession {
 public:
  struct Options {
    int rows = 25;
    int columns = 80;
    // NAME=value pairs added to (or replacing in) the environment.
    std::vector<std::string> environment = {"TERM=xterm-256color", "LANG=C.UTF-8",
                                            "LC_ALL=C.UTF-8"};
    // GNU screen's STY too, so that a test run inside screen is no other.
    std::vector<std::string> unsetEnvironment = {"COLORTERM", "NO_COLOR", "STY"};
    // Given to the program after its name.
    std::vector<std::string> arguments;
    // Standard input from a pipe that the test writes and closes, instead
    // of the terminal.
    bool inputFromPipe = false;
    // Standard error to a pipe that the test reads, instead of the terminal.
    bool errorsToPipe = false;
    // Signals the program starts with ignored (SIGHUP under nohup), and
    // the signal mask it inherits.
    std::vector<int> ignoredSignals;
    std::vector<int> blockedSignals;
    // Signals raised, blocked, before the program starts: it finds them
    // waiting.
    std::vector<int> pendingSignals;
    // Standard output on this file (such as /dev/full) instead of the terminal.
    std::string outputPath;
    // Standard output closed instead.
    bool withoutOutput = false;
    // The limit of open files the program starts with; 0 leaves it.
    int openFileLimit = 0;
    std::vector<ResourceLimit> limits;
    // Keys typed before the program starts, while the terminal is still in
    // its usual line mode (which turns CR into LF).
    std::string typeahead;
    // The program runs as a shell's foreground job, so that Ctrl-Z stops it
    // (it would be refused to a session leader). The process the session
    // knows is then the shell stand-in: it stops when the program stops,
    // passes SIGCONT on, and ends as the program ended.
    bool asJob = false;
  };

  using Clock = std::chrono::steady_clock;

  PtySession(const std::string& program, const Options& options);
  explicit PtySession(const std::string& program) : PtySession(program, Options{}) {}
  ~PtySession();
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  // Bytes to the program's input (the terminal, or the input pipe), as
  // far as it takes them before it ends.
  void send(std::string_view bytes);
  void closeInput();
  // Closes the terminal's master side: the program's terminal hangs up.
  void hangUp();
  // Bytes written to the terminal by another program, as a shell would.
  void writeToTerminal(std::string_view bytes) const;

  // Reads what the program wrote to the terminal until `done` holds for all
  // of it or the deadline passes; yields whether `done` held.
  bool readUntil(const std::function<bool(const std::string& all)>& done,
                 std::chrono::milliseconds timeout = std::chrono::seconds(5));
  // Reads whatever has arrived and whatever arrives within `timeout`.
  void readFor(std::chrono::milliseconds timeout);
  // Everything the program has written to the terminal so far; the new
  // part since the last takeOutput() with takeOutput.
  const std::string& output() const { return output_; }
  std::string takeOutput();
  std::string errors();

  // Stops reading what the program writes, as a frozen link or a paused
  // terminal window does, and types keys until the terminal takes no more:
  // the program is then blocked writing their echo. Nothing drains the
  // terminal from here on; yields whether the input stopped moving.
  bool blockOutput();
  // Stops reading what the program writes, without typing anything.
  void pauseOutput() { draining_ = false; }
  // Waits until what the program writes, unread, stops growing: the program
  // is then blocked writing, or has nothing more to write. Yields whether
  // it came to that with something unread, before the deadline.
  bool outputStalls();
  // Reads the program's output again.
  void unblockOutput() { draining_ = true; }
  // Empties the terminal's input queue, so that a typed key gets in again.
  void discardInput() const;

  void resize(int rows, int columns);
  termios slaveModes() const;
  // The modes the terminal had before the program started.
  const termios& initialModes() const { return initialModes_; }
  void signal(int signal) const;
  // To the terminal's foreground process group, as the terminal's own keys
  // send theirs: with asJob, the program's job rather than the shell stand-in.
  void signalForeground(int signal) const;
  // The wait status once the program has ended (or stopped, with
  // `stopped`), before the deadline.
  std::optional<int> waitStatus(std::chrono::milliseconds timeout = std::chrono::seconds(5),
                                bool stopped = false);
  pid_t pid() const { return pid_; }

 private:
  bool readSome(Clock::time_point deadline);
  // Whether the program has ended, without reaping it.
  bool ended() const;
  void typeAhead(std::string_view keys);

  int master_ = -1;
  int slave_ = -1;
  int inputPipe_ = -1;
  int errorPipe_ = -1;
  pid_t pid_ = -1;
  bool reaped_ = false;
  bool draining_ = true;
  termios initialModes_{};
  std::string output_;
  std::size_t taken_ = 0;
};

// The termios fields that make up the modes of a terminal.
bool sameModes(const termios& a, const termios& b);

}  // namespace vexlin::test_support
