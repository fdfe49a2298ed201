#pragma once

#include <csignal>
#include <utility>
#include <vector>

namespace vexlin {

// How the program meets signals while it runs.
//
// A signal whose default action ends the process (INT, TERM, HUP, QUIT,
// PIPE, the crash signals, the timer, limit and user signals) is dealt
// with in its handler, whatever the main loop is doing, a write blocked on
// a terminal that takes no more output included: the terminal changes are
// undone at once and the signal then takes its default course.
//
// So is a stop: Ctrl-Z (TSTP), and TTIN and TTOU, which a background job
// gets when it meets its terminal. The terminal changes are undone at once
// and the process stops by the signal.
//
// CONT and WINCH only write the signal's number into a pipe that the main
// wait polls with the keyboard, and the main loop does the work once it
// gets there: it takes the terminal again and redraws. A stop's handler
// writes CONT there too when the process goes on, or when the stop is
// refused (an orphaned process group).
//
// The ending signals and the stops are handled on a stack of their own, so
// that a crash on a stack that has run out still puts the terminal back.
//
// A signal that was ignored at start stays ignored; every other one of
// these is unblocked, whatever mask the program inherited. The realtime
// ones are held back until their handlers are installed, after the first
// screen, which comes sooner without them: while held back they cannot end
// the run with the terminal changed.
class SignalHandlers {
 public:
  // Ends the run with PlatformFailure, before anything is changed, when the
  // pipe cannot be made.
  SignalHandlers();
  ~SignalHandlers();
  SignalHandlers(const SignalHandlers&) = delete;
  SignalHandlers& operator=(const SignalHandlers&) = delete;

  int fd() const { return readFd_; }
  // The signals recorded since the last call, in the order they came.
  std::vector<int> take();
  // Installs the handlers of the realtime signals and lets them come; once.
  void installRealtimeHandlers();

 private:
  bool install(int signal, const struct sigaction& action);

  // The signals this changed, with the actions to put back (NSIG, which
  // would bound an array by signal number, is not POSIX).
  std::vector<std::pair<int, struct sigaction>> replaced_;
  sigset_t startMask_{};
  stack_t previousStack_{};
  bool realtimeInstalled_ = false;
  int readFd_ = -1;
  int writeFd_ = -1;
};

// Opens /dev/null on any of standard input, output and error that the
// program was started without (the front end refuses a run without its
// output first). Otherwise the first descriptor the program opens itself
// would take that number and be read or written in its place.
void openMissingStandardStreams();

}  // namespace vexlin
