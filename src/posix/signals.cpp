// The handlers' own stack (sigaltstack, SA_ONSTACK) is of POSIX's X/Open
// System Interfaces, which every Unix has: in view even where a build asks
// for the POSIX base alone.
#if defined(_POSIX_C_SOURCE) && !defined(_XOPEN_SOURCE)
#define _XOPEN_SOURCE 700
#endif

#include "posix/signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "base/run_endings.h"
#include "posix/terminal_changes.h"

namespace vexlin {

namespace {

// The signals whose default action ends the process; the realtime ones,
// whose numbers are known only at run time, come on top. A signal that is
// ignored by default on some systems (SIGIO outside Linux) is left alone
// there.
constexpr int endingSignals[] = {
    SIGINT,    SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF,
    SIGXCPU,   SIGXFSZ, SIGSYS, SIGTRAP, SIGSEGV, SIGABRT, SIGBUS,  SIGFPE,  SIGILL,
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGEMT
    SIGEMT,
#endif
#ifdef __linux__
    SIGIO,
#endif
};
// Ctrl-Z's, and those of a background job that meets its terminal.
constexpr int stopSignals[] = {SIGTSTP, SIGTTIN, SIGTTOU};
constexpr int recordedSignals[] = {SIGCONT, SIGWINCH};

template <typename Act>
void forEachRealtimeSignal(Act act) {
#ifdef SIGRTMIN
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) act(signal);
#endif
}

template <typename Act>
void forEachEndingSignal(Act act) {
  for (const int signal : endingSignals) act(signal);
  forEachRealtimeSignal(act);
}

sigset_t endingSignalSet() {
  sigset_t ending;
  sigemptyset(&ending);
  forEachEndingSignal([&](int signal) { sigaddset(&ending, signal); });
  return ending;
}

volatile sig_atomic_t pipeWriteFd = -1;

void recordSignal(int signal) {
  const int savedErrno = errno;
  const unsigned char number = static_cast<unsigned char>(signal);
  // A full pipe drops the byte: the signals already recorded will wake the loop.
  [[maybe_unused]] const ssize_t written = ::write(pipeWriteFd, &number, 1);
  errno = savedErrno;
}

// Restarted calls keep a blocked write waiting: these signals are acted on
// once the output moves again.
struct sigaction recordingAction() {
  struct sigaction action {};
  action.sa_handler = recordSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  return action;
}

// Stops the process by the signal, as it would without a handler, once the
// terminal is put back; in the background (TTOU as the main loop takes the
// terminal after bg), the terminal is the foreground job's and stays as it
// is. Going on, or at once when the stop is refused (an orphaned process
// group), the main loop is told to take the terminal again and redraw, as
// CONT tells it.
void restoreAndStop(int signal) {
  const int savedErrno = errno;
  if (changedTerminalsInForeground()) undoTerminalChanges(std::nullopt, UndoPace::atOnce);
  struct sigaction stopping {};
  stopping.sa_handler = SIG_DFL;
  sigemptyset(&stopping.sa_mask);
  struct sigaction handling {};
  ::sigaction(signal, &stopping, &handling);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
  ::raise(signal);
  ::sigprocmask(SIG_BLOCK, &only, nullptr);
  ::sigaction(signal, &handling, nullptr);
  recordSignal(SIGCONT);
  errno = savedErrno;
}

// One stop at a time; a restarted call goes on blocked, stopped or not.
struct sigaction stopAction() {
  struct sigaction action {};
  action.sa_handler = restoreAndStop;
  sigemptyset(&action.sa_mask);
  for (const int stop : stopSignals) sigaddset(&action.sa_mask, stop);
  action.sa_flags = SA_RESTART | SA_ONSTACK;
  return action;
}

// The handlers run on a stack of their own: a crash because the stack ran
// out would find no room on it to put the terminal back. Static, as the
// signals are set up once.
alignas(16) char handlerStack[64 * 1024];

void restoreAndEnd(int signal) {
  undoTerminalChanges(std::nullopt, UndoPace::atOnce);
  // SA_RESETHAND put the default action back; SA_NODEFER lets it act now.
  ::raise(signal);
}

// Another ending signal waits while one is handled: the first one ends
// the process. `ending` holds every ending signal.
struct sigaction endingAction(int signal, const sigset_t& ending) {
  struct sigaction action {};
  action.sa_handler = restoreAndEnd;
  action.sa_mask = ending;
  sigdelset(&action.sa_mask, signal);
  action.sa_flags = SA_RESETHAND | SA_NODEFER | SA_ONSTACK;
  return action;
}

// pipe2 is Linux's; pipe and fcntl are everywhere.
bool makePipe(int fds[2]) {
  if (::pipe(fds) != 0) return false;
  for (int at = 0; at < 2; ++at) {
    if (::fcntl(fds[at], F_SETFD, FD_CLOEXEC) != 0 ||
        ::fcntl(fds[at], F_SETFL, ::fcntl(fds[at], F_GETFL) | O_NONBLOCK) != 0) {
      const int error = errno;
      ::close(fds[0]);
      ::close(fds[1]);
      errno = error;
      return false;
    }
  }
  return true;
}

}  // namespace

SignalHandlers::SignalHandlers() {
  int fds[2];
  if (!makePipe(fds)) throwPlatformFailure("cannot set up the signals");
  readFd_ = fds[0];
  writeFd_ = fds[1];
  pipeWriteFd = writeFd_;
  stack_t handlers{};
  handlers.ss_sp = handlerStack;
  handlers.ss_size = sizeof handlerStack;
  ::sigaltstack(&handlers, &previousStack_);
  // Every signal waits while the handlers go in; the realtime ones wait on
  // until theirs do too (installRealtimeHandlers).
  sigset_t all;
  sigfillset(&all);
  ::sigprocmask(SIG_BLOCK, &all, &startMask_);
  sigset_t mask = startMask_;
  const sigset_t ending = endingSignalSet();
  for (const int signal : endingSignals) {
    if (install(signal, endingAction(signal, ending))) sigdelset(&mask, signal);
  }
  for (const int signal : recordedSignals) {
    if (install(signal, recordingAction())) sigdelset(&mask, signal);
  }
  for (const int signal : stopSignals) {
    if (install(signal, stopAction())) sigdelset(&mask, signal);
  }
  forEachRealtimeSignal([&](int signal) { sigaddset(&mask, signal); });
  ::sigprocmask(SIG_SETMASK, &mask, nullptr);
}

void SignalHandlers::installRealtimeHandlers() {
  if (realtimeInstalled_) return;
  realtimeInstalled_ = true;
  const sigset_t ending = endingSignalSet();
  sigset_t mask;
  ::sigprocmask(SIG_BLOCK, nullptr, &mask);
  forEachRealtimeSignal([&](int signal) {
    if (install(signal, endingAction(signal, ending)) || !sigismember(&startMask_, signal)) {
      sigdelset(&mask, signal);
    }
  });
  ::sigprocmask(SIG_SETMASK, &mask, nullptr);
}

// Sets the action and reads the one before in a single call, while the
// signal waits; one that was ignored is ignored again before it can come,
// which also drops it if it is pending.
bool SignalHandlers::install(int signal, const struct sigaction& action) {
  struct sigaction previous {};
  ::sigaction(signal, &action, &previous);
  if (previous.sa_handler == SIG_IGN) {
    ::sigaction(signal, &previous, nullptr);
    return false;
  }
  replaced_.emplace_back(signal, previous);
  return true;
}

SignalHandlers::~SignalHandlers() {
  for (const auto& [signal, previous] : replaced_) ::sigaction(signal, &previous, nullptr);
  ::sigaltstack(&previousStack_, nullptr);
  pipeWriteFd = -1;
  ::close(readFd_);
  ::close(writeFd_);
}

std::vector<int> SignalHandlers::take() {
  std::vector<int> signals;
  unsigned char numbers[64];
  for (;;) {
    const ssize_t count = ::read(readFd_, numbers, sizeof numbers);
    if (count > 0) {
      signals.insert(signals.end(), numbers, numbers + count);
    } else if (count < 0 && errno == EINTR) {
      continue;
    } else {
      return signals;
    }
  }
}

void openMissingStandardStreams() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    // The lower ones are open by now, so open() gives this very number.
    if (::fcntl(fd, F_GETFD) < 0) ::open("/dev/null", O_RDWR);
  }
}

}  // namespace vexlin
