#pragma once

#include <csignal>
#include <vector>

namespace vexlin {

// The self-pipe: a handler only writes the signal's number into a pipe that
// the main wait polls with the keyboard, and the main loop does the work.
// Handles the signals that end the run (INT, TERM, HUP, QUIT, PIPE), Ctrl-Z
// (TSTP), CONT and WINCH; a signal that was ignored at start stays ignored.
class SignalPipe {
 public:
  SignalPipe();
  ~SignalPipe();
  SignalPipe(const SignalPipe&) = delete;
  SignalPipe& operator=(const SignalPipe&) = delete;

  int fd() const { return readFd_; }
  // The signals recorded since the last call, in the order they came.
  std::vector<int> take();
  // Acts on the signal as if no handler were there: ends or stops the
  // process. When the process goes on (after a stop), the handler is back,
  // and the SIGCONT that ended the stop is not recorded: the caller goes
  // on by itself.
  void raiseWithDefaultAction(int signal);

  static bool endsRun(int signal);

 private:
  struct sigaction previous_[NSIG] {};
  bool installed_[NSIG]{};
  int readFd_ = -1;
  int writeFd_ = -1;
};

// On a crash signal (SEGV, ABRT, BUS, FPE, ILL) the handler itself undoes
// the terminal changes, at once, then lets the signal take its default
// course.
void armCrashRestore();
void disarmCrashRestore();

// Opens /dev/null on any of standard input, output and error that the
// program was started without. Otherwise the first descriptor the program
// opens itself would take that number and be read or written in its place.
void openMissingStandardStreams();

}  // namespace vexlin
