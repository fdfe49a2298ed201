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

void WindowOutput::show(const Screen& screen, bool cursorVisible) {
  last_ = screen;
  lastCursorVisible_ = cursorVisible;
  showLast();
}

void WindowOutput::redraw() {
  showing_ = Showing::nothing;
  forgetShown();
  if (last_) showLast();
}

std::optional<CursorPlace> WindowOutput::shownCursor() const {
  if (showing_ != Showing::screen || !last_) return std::nullopt;
  return CursorPlace{last_->cursorRow, last_->cursorColumn};
}

void WindowOutput::showLast() {
  const std::optional<int> rows = rowsHeld(*last_, lastCursorVisible_);
  if (!rows) return;
  if (*rows == 0) {
    if (showing_ == Showing::notice) return;
    showing_ = Showing::notice;
    drawTooSmallNotice();
    return;
  }
  showing_ = Showing::screen;
  drawScreen(*last_, lastCursorVisible_, *rows);
}

}  // namespace vexlin
