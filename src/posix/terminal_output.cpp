/*
 * Turns what the terminal and its environment report into a drawing style, then sends rendered
 * screens to a file descriptor. The caller's style is kept unchanged, and a working copy, adjusted
 * to the current size and line modes, goes to the renderer at construction and again whenever the
 * shown contents are forgotten. Output passes through one write loop, whose failure is raised as a
 * platform failure.
 */
#include "posix/terminal_output.h"

#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>

#include "base/run_endings.h"
#include "terminal/too_small_notice.h"

namespace vexlin {

namespace {

bool isSetAndNotEmpty(const char* value) { return value != nullptr && *value != '\0'; }

TerminalStyle::ColourMode colourMode(int colours) {
  // An empty NO_COLOR does not count as set. Below 8 colours COLORTERM is not consulted.
  if (isSetAndNotEmpty(std::getenv("NO_COLOR")) || colours < 8) {
    return TerminalStyle::ColourMode::none;
  }
  const char* colorTerm = std::getenv("COLORTERM");
  if (colorTerm != nullptr) {
    const std::string_view value = colorTerm;
    if (value == "truecolor" || value == "24bit") return TerminalStyle::ColourMode::trueColour;
  }
  // 8 to 15 colours give eightColours; 16 or 256 give palette.
  return colours < 16 ? TerminalStyle::ColourMode::eightColours
                      : TerminalStyle::ColourMode::palette;
}

// Only asks: the program's own character handling stays in the "C" locale.
bool localeIsUtf8() {
  // The empty name selects the environment's locale. The codeset must be compared before "C" is
  // restored, since nl_langinfo answers for the current locale.
  std::setlocale(LC_CTYPE, "");
  const bool utf8 = std::string_view(::nl_langinfo(CODESET)) == "UTF-8";
  std::setlocale(LC_CTYPE, "C");
  return utf8;
}

}  // namespace

TerminalStyle terminalStyleFor(const TerminalCapabilities& capabilities) {
  TerminalStyle style;
  style.colour = colourMode(capabilities.colours);
  style.utf8 = localeIsUtf8();
  style.eraseTakesBackground = capabilities.backgroundColourErase;
  style.columnMoves = capabilities.columnAddressing;
  // Where the terminal is 80 columns wide; TerminalOutput knows its size.
  style.wrapsAfterColumn80 = capabilities.automaticMargins;
  return style;
}

std::optional<TerminalSize> terminalSize(int fd) {
  winsize size{};
  // A size of zero rows or columns counts as unknown, like a failed call.
  if (::ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) {
    return std::nullopt;
  }
  return TerminalSize{size.ws_row, size.ws_col};
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written > 0) {
      // If 4 of 10 bytes were taken, the next pass sends the remaining 6.
      bytes.remove_prefix(static_cast<std::size_t>(written));
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // A non-blocking descriptor is full: wait, without a time limit, until it takes bytes again.
      pollfd ready{fd, POLLOUT, 0};
      if (::poll(&ready, 1, -1) < 0 && errno != EINTR) return false;
    } else {
      // A write of 0 sets no errno, so one is supplied for the caller.
      if (written == 0) errno = EIO;
      return false;
    }
  }
  return true;
}

void writeScreen(int fd, std::string_view bytes) {
  if (!writeAll(fd, bytes)) throwPlatformFailure(screenWriteFailure);
}

// styleNow() reads the other three members, so renderer_ must stay declared last.
TerminalOutput::TerminalOutput(int fd, TerminalStyle style)
    : fd_(fd), style_(style), size_(terminalSize(fd)), renderer_(styleNow()) {}

std::optional<int> TerminalOutput::rowsHeld(const Screen& screen, bool cursorVisible) {
  return rowsShown(size_, screen, cursorVisible);
}

void TerminalOutput::drawScreen(const Screen& screen, bool cursorVisible, int rows,
                                const RowSet& changedRows) {
  writeScreen(fd_, renderer_.render(screen, cursorVisible, rows, changedRows));
}

// Only a known size is ever too small.
void TerminalOutput::drawTooSmallNotice() {
  // The notice bypasses the renderer, whose record of the screen no longer holds afterwards.
  renderer_.invalidate();
  writeScreen(fd_, tooSmallNoticeOnTerminal(size_->rows, size_->columns));
}

void TerminalOutput::forgetShown() {
  // The size comes first because styleNow() uses it.
  size_ = terminalSize(fd_);
  // Also what the terminal shows is unknown to the new renderer.
  renderer_ = Renderer(styleNow());
}

// The line's output processing and the size may have changed meanwhile
// (after a stop, or a resize).
TerminalStyle TerminalOutput::styleNow() const {
  TerminalStyle style = style_;
  termios modes{};
  // ONLCR has effect only while OPOST is on; if the modes cannot be read, this stays false.
  style.lineFeedStartsRow =
      ::tcgetattr(fd_, &modes) == 0 && (modes.c_oflag & OPOST) != 0 && (modes.c_oflag & ONLCR) != 0;
  // Starting from style_ lets wrapping return when a resize goes from 80 columns to 100 and back.
  style.wrapsAfterColumn80 = style_.wrapsAfterColumn80 && size_ && size_->columns == screenColumns;
  return style;
}

}  // namespace vexlin
