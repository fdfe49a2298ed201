#include "posix/posix_front_end.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string_view>
#include <vector>

#include "base/run_endings.h"
#include "posix/stack_limit.h"
#include "posix/terminal_changes.h"
#include "shell/command_line.h"
#include "shell/run_program.h"
#include "terminal/snapshot.h"

namespace vexlin {

namespace {

constexpr std::string_view cursorNeededMessage =
    "vexlin: this terminal cannot place its cursor, which vexlin needs to draw its screen; "
    "on a pipe (vexlin < keys | cat) it writes the screens as plain text\n";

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

// Called by operator new when memory runs out: the run ends here, without
// the exception, which may itself find no memory and could be thrown where
// none may leave (a destructor, a noexcept call). Putting the terminal
// back allocates nothing.
[[noreturn]] void endOutOfMemory() {
  undoTerminalChanges(std::nullopt, UndoPace::waiting);
  std::fwrite(outOfMemoryMessage.data(), 1, outOfMemoryMessage.size(), stderr);
  ::_exit(outOfMemoryStatus);
}

}  // namespace

// The signals are set up before anything else is made: when they cannot
// be, the run ends there.
PosixFrontEnd::PosixFrontEnd(int inputFd, int outputFd, const TerminalCapabilities& capabilities)
    : PosixFrontEnd(inputFd, outputFd, terminalStyleFor(capabilities),
                    std::make_unique<SignalHandlers>()) {}

PosixFrontEnd::PosixFrontEnd(int inputFd, int outputFd, const TerminalStyle& style,
                             std::unique_ptr<SignalHandlers> signals)
    : FrontEnd(outputFor(outputFd, style)),
      signals_(std::move(signals)),
      terminalOutputFd_(::isatty(outputFd) ? outputFd : -1),
      input_(inputFd, keys(),
             ::isatty(inputFd) ? KeyDecoder::Mode::terminal : KeyDecoder::Mode::pipe, style.utf8,
             escTimeoutFromSetting(std::getenv("ESCDELAY"))) {
  if (::isatty(inputFd)) rawMode_.emplace(inputFd);
  takeTerminal();
}

PosixFrontEnd::~PosixFrontEnd() {
  if (!restored()) putBack(std::nullopt);
}

// Once the input has ended, so does the run: what the signals ask of the
// screen no longer matters. A hang-up brings CONT with it, and the redraw
// would only fail on the terminal that is gone. The first wait comes once
// the first screen is out.
void PosixFrontEnd::waitForKeys() {
  signals_->installRealtimeHandlers();
  if (input_.wait(signals_->fd()) && !keys().ended()) handleSignals();
}

// Every signal waiting is taken at once, and whatever of them asks for the
// screen again (the way on from a stop, a resize, or the ones that came
// while the output was blocked) gets one redraw, after the resizes that
// follow have paused.
void PosixFrontEnd::handleSignals() {
  bool redrawDue = false;
  const auto deadline = std::chrono::steady_clock::now() + longestResizeWait;
  do {
    const std::vector<int> signals = signals_->take();
    const auto came = [&](int signal) {
      return std::find(signals.begin(), signals.end(), signal) != signals.end();
    };
    // After a stop the terminal may have been changed by others.
    if (came(SIGCONT)) takeTerminal();
    redrawDue = redrawDue || !signals.empty();
  } while (redrawDue && readableWithin(signals_->fd(), resizePause, deadline));
  if (redrawDue) output().redraw();
}

// Raw mode first, so that it is undone last, after the bytes that put the
// display back have drained. Each change is recorded before it is made.
void PosixFrontEnd::takeTerminal() {
  if (rawMode_) {
    recordRawMode(rawMode_->fd(), rawMode_->original());
    rawMode_->enter();
  }
  if (terminalOutputFd_ >= 0) recordDrawing(terminalOutputFd_);
}

void PosixFrontEnd::putBack(std::optional<CursorPlace> keptCursor) {
  undoTerminalChanges(keptCursor, UndoPace::waiting);
}

// A screen with nowhere to go fails as its first write would, before
// anything is changed; a terminal that cannot place its cursor, or that
// the stack is too small to set up, is left as it is.
int runOnStandardStreams(std::span<const char* const> arguments) {
  std::set_new_handler(endOutOfMemory);
  if (const std::optional<int> status = answerCommandLine(arguments)) return *status;
  if (::fcntl(STDOUT_FILENO, F_GETFD) < 0) {
    reportPlatformFailure({screenWriteFailure, errno});
    return platformFailureStatus;
  }
  openMissingStandardStreams();
  // Snapshots are plain text: a pipe needs no terminal description.
  const bool toTerminal = ::isatty(STDOUT_FILENO);
  if (toTerminal && !makeRoomForTerminalStack()) {
    std::fwrite(stackTooSmallMessage.data(), 1, stackTooSmallMessage.size(), stderr);
    return stackTooSmallStatus;
  }
  const TerminalCapabilities capabilities =
      toTerminal ? readTerminalCapabilities() : TerminalCapabilities{};
  if (toTerminal && !capabilities.cursorAddressing) {
    std::fwrite(cursorNeededMessage.data(), 1, cursorNeededMessage.size(), stderr);
    return unusableTerminalStatus;
  }
  return runToTheEnd(
      [&] { return std::make_unique<PosixFrontEnd>(STDIN_FILENO, STDOUT_FILENO, capabilities); },
      runProgram);
}

}  // namespace vexlin
