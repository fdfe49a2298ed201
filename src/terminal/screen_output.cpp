#include "terminal/screen_output.h"

namespace vexlin {

namespace {

bool rowIsBlank(const Screen& screen, int row) {
  for (int column = 1; column <= screenColumns; ++column) {
    const std::uint8_t code = screen.at(row, column).code;
    if (code != ' ' && code != 0) return false;
  }
  return true;
}

}  // namespace

int rowsShown(const std::optional<TerminalSize>& size, const Screen& screen, bool cursorVisible) {
  if (!size || (size->rows >= screenRows && size->columns >= screenColumns)) return screenRows;
  const bool row25Needed =
      !rowIsBlank(screen, screenRows) ||
      (cursorVisible && !screen.cursorPending && screen.cursorRow == screenRows);
  if (size->rows == screenRows - 1 && size->columns >= screenColumns && !row25Needed) {
    return screenRows - 1;
  }
  return 0;
}

}  // namespace vexlin
