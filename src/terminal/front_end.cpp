#include "terminal/front_end.h"

#include <unistd.h>

#include <cstdio>
#include <string_view>

#include "terminal/crash_restore.h"
#include "terminal/snapshot_output.h"
#include "terminal/terminal_output.h"
#include "terminal/terminal_style_from_environment.h"

namespace vexlin {

namespace {

constexpr std::string_view inputEndedMessage = "vexlin: the keyboard input ended\n";
constexpr int inputEndedStatus = 1;

std::unique_ptr<ScreenOutput> outputFor(int fd, const TerminalStyle& style) {
  if (::isatty(fd)) return std::make_unique<TerminalOutput>(fd, style);
  return std::make_unique<SnapshotOutput>(fd, style.utf8);
}

}  // namespace

FrontEnd::FrontEnd(int inputFd, int outputFd)
    : style_(terminalStyleFromEnvironment()),
      output_(outputFor(outputFd, style_)),
      input_(inputFd, ::isatty(inputFd) ? KeyDecoder::Mode::terminal : KeyDecoder::Mode::pipe,
             style_.utf8) {
  if (::isatty(inputFd)) rawMode_.emplace(inputFd);
  const bool outputIsTerminal = ::isatty(outputFd);
  if (rawMode_ || outputIsTerminal) {
    armCrashRestore(rawMode_ ? inputFd : -1, rawMode_ ? rawMode_->original() : termios{},
                    outputIsTerminal ? outputFd : -1, TerminalOutput::resetBelowScreen);
  }
}

FrontEnd::~FrontEnd() { restore(false); }

Key FrontEnd::nextKey() {
  for (;;) {
    if (const std::optional<Key> key = input_.takeKey()) return *key;
    if (input_.wait(signals_.fd())) handleSignals();
  }
}

void FrontEnd::show(const Screen& screen, bool cursorVisible) {
  output_->show(screen, cursorVisible);
}

void FrontEnd::endRun() { restore(true); }

int FrontEnd::endAfterInputEnded() {
  restore(false);
  std::fwrite(inputEndedMessage.data(), 1, inputEndedMessage.size(), stderr);
  return inputEndedStatus;
}

void FrontEnd::handleSignals() {
  for (const int signal : signals_.take()) {
    if (SignalPipe::endsRun(signal)) {
      restore(false);
      signals_.raiseWithDefaultAction(signal);
    } else if (signal == SIGTSTP) {
      output_->leave(false);
      if (rawMode_) rawMode_->leave();
      signals_.raiseWithDefaultAction(SIGTSTP);
      // Here after SIGCONT, or at once when the stop was refused (an orphaned
      // process group is not stopped by Ctrl-Z).
      resume();
    } else if (signal == SIGCONT) {
      resume();
    } else if (signal == SIGWINCH) {
      output_->redraw();
    }
  }
}

void FrontEnd::resume() {
  if (rawMode_) rawMode_->enter();
  output_->redraw();
}

void FrontEnd::restore(bool atCursor) {
  if (restored_) return;
  restored_ = true;
  output_->leave(atCursor);
  if (rawMode_) rawMode_->leave();
  disarmCrashRestore();
}

}  // namespace vexlin
