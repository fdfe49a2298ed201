#include "posix/terminal_input.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string_view>

#include "base/run_endings.h"

namespace vexlin {

namespace {

std::int64_t nowMs() {
  using namespace std::chrono;
  // The steady clock does not jump when the system time is set, so deadlines keep their length.
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

RawMode::RawMode(int fd) : fd_(fd) {
  if (::tcgetattr(fd_, &original_) != 0) throwPlatformFailure("cannot read the terminal's modes");
}

void RawMode::enter() const {
  termios raw = original_;
  raw.c_iflag &= ~(BRKINT | ICRNL | INLCR | IGNCR | INPCK | ISTRIP | IXON);
  raw.c_lflag &= ~(ICANON | ECHO | IEXTEN);
  raw.c_cflag |= CS8;
  // The main wait polls, so a read returns whatever has arrived.
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  // Keys typed ahead stay queued for the program.
  setTerminalModes(fd_, TCSANOW, raw);
}

void setTerminalModes(int fd, int when, const termios& modes) {
  while (::tcsetattr(fd, when, &modes) != 0 && errno == EINTR) {
  }
}

KeyInput::KeyInput(int fd, KeyQueue& keys, KeyDecoder::Mode mode, bool utf8,
                   std::int64_t escTimeoutMs)
    : fd_(fd),
      terminal_(mode == KeyDecoder::Mode::terminal),
      keys_(keys, mode, utf8, escTimeoutMs) {}

bool KeyInput::wait(int wakeFd) {
  if (keys_.ended()) return false;
  int timeoutMs = -1;
  if (const auto deadline = keys_.deadline()) {
    timeoutMs = static_cast<int>(std::clamp<std::int64_t>(*deadline - nowMs(), 0, 1000));
  }
  pollfd watched[2] = {{fd_, POLLIN, 0}, {wakeFd, POLLIN, 0}};
  const int ready = ::poll(watched, wakeFd >= 0 ? 2 : 1, timeoutMs);
  if (ready < 0) {
    if (errno != EINTR) throwPlatformFailure(keyboardWaitFailure);
    return false;  // interrupted: the signal byte wakes the next wait
  }
  if (ready == 0) {
    keys_.tick(nowMs());
    return false;
  }
  // The read tells what an error is.
  if (watched[0].revents & (POLLIN | POLLERR)) {
    readBytes();
  } else if (watched[0].revents & (POLLHUP | POLLNVAL)) {
    keys_.end();
  }
  return wakeFd >= 0 && (watched[1].revents & POLLIN);
}

void KeyInput::readBytes() {
  char bytes[BytesToKeys::readSize];
  const ssize_t count = ::read(fd_, bytes, sizeof bytes);
  if (count > 0) {
    keys_.add(std::string_view(bytes, static_cast<std::size_t>(count)), nowMs());
  } else if (count == 0 || (errno == EIO && terminal_)) {
    // End of file, or the terminal has hung up.
    keys_.end();
  } else if (errno != EINTR && errno != EAGAIN) {
    throwPlatformFailure(keyboardReadFailure);
  }
}

}  // namespace vexlin
