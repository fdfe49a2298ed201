#include "posix/terminal_changes.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string_view>

#include "posix/terminal_input.h"
#include "terminal/control_sequences.h"
#include "terminal/cursor_moves.h"

namespace vexlin {

namespace {

enum class Change { rawMode, screenDrawn, cursorHidden, coloursSet };

struct Record {
  Change change;
  int fd;
  termios original;  // for raw mode
};

// Every kind of change at most once.
constexpr int maxRecords = 4;
Record records[maxRecords];
// An entry is filled before the count takes it in.
volatile std::sig_atomic_t recordCount = 0;

void record(Change change, int fd, const termios& original = {}) {
  for (int at = 0; at < recordCount; ++at) {
    if (records[at].change == change) return;
  }
  if (recordCount == maxRecords) return;
  records[recordCount] = {change, fd, original};
  std::atomic_signal_fence(std::memory_order_seq_cst);
  recordCount = recordCount + 1;
}

// The start of the screen's last row, then a new line: what comes next
// starts below the screen.
constexpr std::string_view belowScreen = "\x1b[25;1H\r\n";

// The bytes of the display changes undone one after another, gathered so
// that they go out in one write. Fixed storage: no allocation in a handler.
class PendingBytes {
 public:
  void add(int fd, std::string_view bytes) {
    fd_ = fd;
    bytes = bytes.substr(0, sizeof bytes_ - length_);
    std::memcpy(bytes_ + length_, bytes.data(), bytes.size());
    length_ += bytes.size();
  }
  void addCursorTo(int fd, CursorPlace place) {
    char text[longestCursorPosition];
    const char* end = writeCursorPosition(text, place.row, place.column, PositionForm::full);
    add(fd, std::string_view(text, static_cast<std::size_t>(end - text)));
  }
  void send(UndoPace pace) {
    if (length_ == 0) return;
    const std::string_view bytes(bytes_, length_);
    if (pace == UndoPace::waiting) {
      writeAll(fd_, bytes);
    } else {
      replaceQueuedOutput(bytes);
    }
    length_ = 0;
  }

 private:
  // The output may be stuck (a paused terminal, a stalled link), its queue
  // full of screens no one will see. When these bytes do not all go in at
  // once, the queue is dropped, as the line discipline drops it for the
  // keys that send signals, and they go in whole in its place, to reach the
  // terminal whenever it drains. A job in the background leaves the
  // foreground one's output alone.
  //
  // They then wait for room, but not for ever, since a terminal that has
  // hung up or has its output suspended may never take them: a poll bounds
  // each wait, which needs no timer signal (alarm would bring SIGALRM, one
  // of the ending signals, into the handler). Only the writes themselves
  // do not block; the flag is shared with every process on the terminal,
  // so it goes back at once.
  void replaceQueuedOutput(std::string_view bytes) const {
    if (writeWithoutBlocking(bytes) == static_cast<ssize_t>(bytes.size())) return;
    if (::tcgetpgrp(fd_) == ::getpgrp()) ::tcflush(fd_, TCOFLUSH);
    int waits = 0;
    while (!bytes.empty()) {
      const ssize_t written = writeWithoutBlocking(bytes);
      if (written > 0) {
        bytes.remove_prefix(static_cast<std::size_t>(written));
        continue;
      }
      if (waits++ == roomWaits || (errno != EAGAIN && errno != EINTR)) return;
      pollfd room{fd_, POLLOUT, 0};
      ::poll(&room, 1, roomWaitMs);
    }
  }

  ssize_t writeWithoutBlocking(std::string_view bytes) const {
    const int flags = ::fcntl(fd_, F_GETFL);
    if (flags < 0 || ::fcntl(fd_, F_SETFL, flags | O_NONBLOCK) != 0) return -1;
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    const int error = errno;
    ::fcntl(fd_, F_SETFL, flags);
    errno = error;
    return written;
  }

  // At most a second in all: the terminal's own pace is far quicker.
  static constexpr int roomWaits = 10;
  static constexpr int roomWaitMs = 100;

  int fd_ = -1;
  char bytes_[64];
  std::size_t length_ = 0;
};

}  // namespace

void recordRawMode(int fd, const termios& original) { record(Change::rawMode, fd, original); }

void recordDrawing(int fd) {
  record(Change::screenDrawn, fd);
  record(Change::cursorHidden, fd);
  record(Change::coloursSet, fd);
}

// The calls a signal handler may make.
bool changedTerminalsInForeground() {
  for (int at = 0; at < recordCount; ++at) {
    const pid_t foreground = ::tcgetpgrp(records[at].fd);
    if (foreground >= 0 && foreground != ::getpgrp()) return false;
  }
  return true;
}

// The count drops only when everything is undone: a crash on the way undoes
// it all again, which does no harm.
void undoTerminalChanges(std::optional<CursorPlace> keptCursor, UndoPace pace) {
  PendingBytes pending;
  for (int at = recordCount - 1; at >= 0; --at) {
    const Record& undone = records[at];
    switch (undone.change) {
      case Change::coloursSet:
        pending.add(undone.fd, resetAttributes);
        break;
      case Change::cursorHidden:
        if (keptCursor) pending.addCursorTo(undone.fd, *keptCursor);
        pending.add(undone.fd, showCursor);
        break;
      case Change::screenDrawn:
        if (!keptCursor) pending.add(undone.fd, belowScreen);
        break;
      case Change::rawMode:
        pending.send(pace);
        if (pace == UndoPace::waiting) {
          setTerminalModes(undone.fd, TCSADRAIN, undone.original);
        } else {
          ::tcsetattr(undone.fd, TCSANOW, &undone.original);
        }
        break;
    }
  }
  pending.send(pace);
  recordCount = 0;
}

}  // namespace vexlin
