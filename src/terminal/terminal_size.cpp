/*
 * Asks the terminal driver for the size; a count of zero means unknown, like a failed call, and
 * not too small.
 */
#include "terminal/terminal_size.h"

#include <sys/ioctl.h>

#include "console/screen.h"

namespace vexlin {

bool TerminalSize::holdsScreen() const { return rows >= screenRows && columns >= screenColumns; }

std::optional<TerminalSize> terminalSize(int fd) {
  winsize size{};
  if (::ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) {
    return std::nullopt;
  }
  return TerminalSize{size.ws_row, size.ws_col};
}

}  // namespace vexlin
