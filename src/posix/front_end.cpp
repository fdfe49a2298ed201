#include "posix/front_end.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "posix/terminal_changes.h"
#include "terminal/snapshot.h"

namespace vexlin {

namespace {

// A window being dragged resizes the terminal many times a second: the
// screen is drawn again once the resizes pause this long, or this long
// after the first of them.
constexpr std::chrono::milliseconds resizePause{20};
constexpr std::chrono::milliseconds longestResizeWait{100};

// Waits for `fd` to become readable until the pause has passed without, or
// the deadline; yields whether it did. A signal that interrupts the wait has
// just been recorded in that very pipe: it counts as readable.
bool readableWithin(int fd, std::chrono::milliseconds pause,
                    std::chrono::steady_clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline - std::chrono::steady_clock::now());
  pollfd ready{fd, POLLIN, 0};
  const int result = ::poll(&ready, 1, static_cast<int>(std::clamp(left, {}, pause).count()));
  return result > 0 || (result < 0 && errno == EINTR);
}

std::unique_ptr<ScreenOutput> outputFor(int fd, const TerminalStyle& style) {
  if (::isatty(fd)) return std::make_unique<TerminalOutput>(fd, style);
  return std::make_unique<SnapshotOutput>([fd](std::string_view bytes) { writeScreen(fd, bytes); },
                                          style.utf8);
}

}  // namespace

FrontEnd::FrontEnd(int inputFd, int outputFd, const TerminalCapabilities& capabilities)
    : style_(terminalStyleFor(capabilities)),
      terminalOutputFd_(::isatty(outputFd) ? outputFd : -1),
      output_(outputFor(outputFd, style_)),
      input_(inputFd, ::isatty(inputFd) ? KeyDecoder::Mode::terminal : KeyDecoder::Mode::pipe,
             style_.utf8, escTimeoutFromSetting(std::getenv("ESCDELAY"))) {
  if (::isatty(inputFd)) rawMode_.emplace(inputFd);
  takeTerminal();
}

// Here after a platform failure, when writing the last screen could only
// fail again.
FrontEnd::~FrontEnd() { undoTerminalChanges(std::nullopt, UndoPace::waiting); }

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

// Every signal waiting is taken at once, and whatever of them asks for the
// screen again (a stop, a resize, or the ones that came while the output was
// blocked) gets one redraw, after the resizes that follow have paused.
void FrontEnd::handleSignals() {
  bool redrawDue = false;
  const auto deadline = std::chrono::steady_clock::now() + longestResizeWait;
  do {
    const std::vector<int> signals = signals_.take();
    const auto came = [&](int signal) {
      return std::find(signals.begin(), signals.end(), signal) != signals.end();
    };
    if (came(SIGTSTP)) {
      undoTerminalChanges(std::nullopt, UndoPace::waiting);
      signals_.stop();
    }
    // After a stop the terminal may have been changed by others.
    if (came(SIGTSTP) || came(SIGCONT)) takeTerminal();
    redrawDue = redrawDue || !signals.empty();
  } while (redrawDue && readableWithin(signals_.fd(), resizePause, deadline));
  if (redrawDue) output_->redraw();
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

// Undoing twice does nothing the second time: the record is empty then.
void FrontEnd::restore(std::optional<CursorPlace> keptCursor) {
  output_->endOfRun();
  undoTerminalChanges(keptCursor, UndoPace::waiting);
}

}  // namespace vexlin
