/*
 * Puts the terminal back from inside the signal handler when the process crashes. Arming stores
 * what the handler needs in file-wide variables and only then installs it; disarming gives the
 * signals their default action first and forgets the descriptors afterwards.
 */
#include "terminal/crash_restore.h"

#include <unistd.h>

#include <csignal>

namespace vexlin {

namespace {

constexpr int crashSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

// Written before the handlers are installed, read only by them.
int savedTtyFd = -1;
termios savedModes{};
int savedDisplayFd = -1;
std::string_view savedResetBytes;

void restoreAndReraise(int signal) {
  // POSIX lists tcsetattr and write among the functions a signal handler may call. Their results
  // are ignored, as a crashing process has nothing else to try.
  if (savedTtyFd >= 0) ::tcsetattr(savedTtyFd, TCSANOW, &savedModes);
  if (savedDisplayFd >= 0) {
    [[maybe_unused]] const ssize_t written =
        ::write(savedDisplayFd, savedResetBytes.data(), savedResetBytes.size());
  }
  // SA_RESETHAND put the default action back; SA_NODEFER lets it act now.
  ::raise(signal);
}

}  // namespace

void armCrashRestore(int ttyFd, const termios& modes, int displayFd, std::string_view resetBytes) {
  savedTtyFd = ttyFd;
  savedModes = modes;
  savedDisplayFd = displayFd;
  savedResetBytes = resetBytes;
  struct sigaction action {};
  action.sa_handler = restoreAndReraise;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND | SA_NODEFER;
  for (const int signal : crashSignals) ::sigaction(signal, &action, nullptr);
}

void disarmCrashRestore() {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  for (const int signal : crashSignals) ::sigaction(signal, &action, nullptr);
  savedTtyFd = -1;
  savedDisplayFd = -1;
}

}  // namespace vexlin
