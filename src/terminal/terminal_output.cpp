/*
 * Keeps the last screen and its cursor state, so that a redraw can show them again without a new
 * call from the model. Both ways end in showLast, which picks the full screen or the notice by the
 * size last read.
 */
#include "terminal/terminal_output.h"

#include "terminal/write_all.h"

namespace vexlin {

namespace {

constexpr std::string_view resetColours = "\x1b[0m";
constexpr std::string_view showCursor = "\x1b[?25h";

std::string cursorTo(int row, int column) {
  return "\x1b[" + std::to_string(row) + ';' + std::to_string(column) + 'H';
}

}  // namespace

TerminalOutput::TerminalOutput(int fd, TerminalStyle style)
    : fd_(fd), renderer_(style), size_(terminalSize(fd)) {}

void TerminalOutput::show(const Screen& screen, bool cursorVisible) {
  last_ = screen;
  lastCursorVisible_ = cursorVisible;
  showLast();
}

void TerminalOutput::redraw() {
  size_ = terminalSize(fd_);
  renderer_.invalidate();
  // Without this, showLast would return early at an unchanged small size and the lost notice would
  // stay lost.
  noticeShownFor_.reset();
  if (last_) showLast();
}

// A terminal whose size is unknown is taken to hold the screen.
void TerminalOutput::showLast() {
  if (size_ && !size_->holdsScreen()) {
    if (noticeShownFor_ == size_) return;
    noticeShownFor_ = size_;
    writeAll(fd_, renderer_.renderTooSmallNotice(size_->rows, size_->columns));
    return;
  }
  noticeShownFor_.reset();
  writeAll(fd_, renderer_.render(*last_, lastCursorVisible_));
}

void TerminalOutput::leave(bool atCursor) {
  // While the notice is up, the last screen's cursor place means nothing on the terminal.
  if (!atCursor || noticeShownFor_ || !last_) {
    writeAll(fd_, resetBelowScreen);
    return;
  }
  std::string bytes(resetColours);
  bytes += cursorTo(last_->cursorRow, last_->cursorColumn);
  bytes += showCursor;
  writeAll(fd_, bytes);
}

}  // namespace vexlin
