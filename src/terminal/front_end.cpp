#include "terminal/front_end.h"

#include <unistd.h>

#include <cstdio>
#include <string_view>

#include "terminal/snapshot.h"
#include "terminal/terminal_changes.h"

namespace vexlin {

namespace {

std::unique_ptr<ScreenOutput> outputFor(int fd, const TerminalStyle& style) {
  if (::isatty(fd)) return std::make_unique<TerminalOutput>(fd, style);
  return std::make_unique<SnapshotOutput>([fd](std::string_view bytes) { writeAll(fd, bytes); },
                                          style.utf8);
}

}  // namespace

FrontEnd::FrontEnd(int inputFd, int outputFd)
    : style_(terminalStyleFromEnvironment()),
      terminalOutputFd_(::isatty(outputFd) ? outputFd : -1),
      output_(outputFor(outputFd, style_)),
      input_(inputFd, ::isatty(inputFd) ? KeyDecoder::Mode::terminal : KeyDecoder::Mode::pipe,
             style_.utf8) {
  if (::isatty(inputFd)) rawMode_.emplace(inputFd);
  if (rawMode_ || terminalOutputFd_ >= 0) armCrashRestore();
  takeTerminal();
}

FrontEnd::~FrontEnd() { restore(std::nullopt); }

Key FrontEnd::nextKey() {
  for (;;) {
    if (const std::optional<Key> key = input_.takeKey()) return *key;
    if (input_.wait(signals_.fd())) handleSignals();
  }
}

void FrontEnd::show(const Screen& screen, bool cursorVisible) {
  output_->show(screen, cursorVisible);
}

void FrontEnd::entryBegins() { output_->entryBegins(); }

void FrontEnd::endRun() { restore(output_->shownCursor()); }

int FrontEnd::endAfterInputEnded() {
  restore(std::nullopt);
  std::fwrite(inputEndedMessage.data(), 1, inputEndedMessage.size(), stderr);
  return inputEndedStatus;
}

void FrontEnd::handleSignals() {
  for (const int signal : signals_.take()) {
    if (SignalPipe::endsRun(signal)) {
      restore(std::nullopt);
      signals_.raiseWithDefaultAction(signal);
    } else if (signal == SIGTSTP) {
      undoTerminalChanges(std::nullopt, UndoPace::waiting);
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

// Raw mode first, so that it is undone last, after the bytes that put the
// display back have drained. Each change is recorded before it is made.
void FrontEnd::takeTerminal() {
  if (rawMode_) {
    recordRawMode(rawMode_->fd(), rawMode_->original());
    rawMode_->enter();
  }
  if (terminalOutputFd_ >= 0) recordDrawing(terminalOutputFd_);
}

void FrontEnd::resume() {
  takeTerminal();
  output_->redraw();
}

// Undoing twice does nothing the second time: the record is empty then.
void FrontEnd::restore(std::optional<CursorPlace> keptCursor) {
  output_->endOfRun();
  undoTerminalChanges(keptCursor, UndoPace::waiting);
  disarmCrashRestore();
}

}  // namespace vexlin
