#include "terminal/raw_mode.h"

#include <cerrno>

namespace vexlin {

namespace {

void setModes(int fd, int when, const termios& modes) {
  while (::tcsetattr(fd, when, &modes) != 0 && errno == EINTR) {
  }
}

}  // namespace

RawMode::RawMode(int fd) : fd_(fd) {
  ::tcgetattr(fd_, &original_);
  enter();
}

RawMode::~RawMode() { leave(); }

void RawMode::enter() {
  termios raw = original_;
  raw.c_iflag &= ~(BRKINT | ICRNL | INLCR | IGNCR | INPCK | ISTRIP | IXON);
  raw.c_lflag &= ~(ICANON | ECHO | IEXTEN);
  raw.c_cflag |= CS8;
  // The main wait polls, so a read returns whatever has arrived.
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  // Keys typed ahead stay queued for the program.
  setModes(fd_, TCSANOW, raw);
  raw_ = true;
}

void RawMode::leave() {
  if (!raw_) return;
  setModes(fd_, TCSADRAIN, original_);
  raw_ = false;
}

}  // namespace vexlin
