/*
 * Turns signals into bytes in a pipe for ordinary code to read later, and undoes terminal changes
 * when the process crashes. recordSignal() writes a caught signal's number through the file-wide
 * pipeWriteFd, and take() empties the pipe. raiseWithDefaultAction() gives a signal its usual
 * effect, ending or stopping the process. The crash handlers work without the pipe.
 */
#include "terminal/signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "terminal/terminal_changes.h"

namespace vexlin {

namespace {

constexpr int handledSignals[] = {SIGINT,  SIGTERM, SIGHUP,  SIGQUIT,
                                  SIGPIPE, SIGTSTP, SIGCONT, SIGWINCH};
constexpr int crashSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

// A handler is passed only the signal number, so it finds the pipe here; this serves one
// SignalPipe at a time.
volatile sig_atomic_t pipeWriteFd = -1;

void recordSignal(int signal) {
  // write() may change errno, and the interrupted code may be about to read its own value.
  const int savedErrno = errno;
  const unsigned char number = static_cast<unsigned char>(signal);
  // A full pipe drops the byte: the signals already recorded will wake the loop.
  [[maybe_unused]] const ssize_t written = ::write(pipeWriteFd, &number, 1);
  errno = savedErrno;
}

struct sigaction handlerAction() {
  struct sigaction action {};
  action.sa_handler = recordSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  return action;
}

void restoreAndReraise(int signal) {
  undoTerminalChanges(std::nullopt, UndoPace::atOnce);
  // SA_RESETHAND put the default action back; SA_NODEFER lets it act now.
  ::raise(signal);
}

}  // namespace

SignalPipe::SignalPipe() {
  int fds[2];
  // pipe2 is Linux's; pipe and fcntl are everywhere.
  if (::pipe(fds) != 0) return;
  for (const int fd : fds) {
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
  }
  readFd_ = fds[0];
  writeFd_ = fds[1];
  // Set before the first handler is installed, so a signal arriving during the loop below finds
  // the pipe.
  pipeWriteFd = writeFd_;
  const struct sigaction action = handlerAction();
  for (const int signal : handledSignals) {
    ::sigaction(signal, nullptr, &previous_[signal]);
    // A signal ignored from the start, as SIGHUP is under nohup, stays ignored.
    if (previous_[signal].sa_handler == SIG_IGN) continue;
    ::sigaction(signal, &action, nullptr);
    installed_[signal] = true;
  }
}

SignalPipe::~SignalPipe() {
  // The handlers go before the pipe closes; otherwise a late signal could write to a descriptor
  // number already reused.
  for (const int signal : handledSignals) {
    if (installed_[signal]) ::sigaction(signal, &previous_[signal], nullptr);
  }
  pipeWriteFd = -1;
  if (readFd_ >= 0) ::close(readFd_);
  if (writeFd_ >= 0) ::close(writeFd_);
}

std::vector<int> SignalPipe::take() {
  std::vector<int> signals;
  unsigned char numbers[64];
  // Reads until the non-blocking pipe is empty, when read() fails with EAGAIN. Repeats are kept:
  // two recorded SIGWINCH give two entries.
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

void SignalPipe::raiseWithDefaultAction(int signal) {
  struct sigaction defaultAction {};
  defaultAction.sa_handler = SIG_DFL;
  sigemptyset(&defaultAction.sa_mask);
  ::sigaction(signal, &defaultAction, nullptr);
  // SIGCONT still ends a stop while it is blocked; held back, it can be
  // dropped afterwards instead of being recorded.
  sigset_t continueSignal;
  sigemptyset(&continueSignal);
  sigaddset(&continueSignal, SIGCONT);
  sigset_t mask;
  ::sigprocmask(SIG_BLOCK, &continueSignal, &mask);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
  ::raise(signal);
  // The default action normally ends the process within raise(). Should it return, the status
  // takes the shell's form: SIGINT, 2, gives 130. A stop such as SIGTSTP comes past here once
  // continued.
  if (endsRun(signal)) ::_exit(128 + signal);
  // Ignoring a pending signal discards it.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  struct sigaction continueAction {};
  ::sigaction(SIGCONT, &ignore, &continueAction);
  ::sigaction(SIGCONT, &continueAction, nullptr);
  ::sigprocmask(SIG_SETMASK, &mask, nullptr);
  const struct sigaction action = handlerAction();
  ::sigaction(signal, &action, nullptr);
}

bool SignalPipe::endsRun(int signal) {
  return signal == SIGINT || signal == SIGTERM || signal == SIGHUP || signal == SIGQUIT ||
         signal == SIGPIPE;
}

void armCrashRestore() {
  struct sigaction action {};
  action.sa_handler = restoreAndReraise;
  sigemptyset(&action.sa_mask);
  // The same signal arriving again during the undoing meets the default action, so the handler
  // cannot loop on it.
  action.sa_flags = SA_RESETHAND | SA_NODEFER;
  for (const int signal : crashSignals) ::sigaction(signal, &action, nullptr);
}

// Sets the default actions, not whatever was installed before armCrashRestore().
void disarmCrashRestore() {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  for (const int signal : crashSignals) ::sigaction(signal, &action, nullptr);
}

// Left closed, a number from 0 to 2 would go to the next file or pipe opened, and standard output
// or errors could end up in it.
void openMissingStandardStreams() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    // The lower ones are open by now, so open() gives this very number.
    if (::fcntl(fd, F_GETFD) < 0) ::open("/dev/null", O_RDWR);
  }
}

}  // namespace vexlin
