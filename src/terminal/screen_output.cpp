/*
 * Decides how much of the screen a window can hold and which rows it still has to draw. A show
 * copies the rows that differ into last_ and marks them in notDrawn_; showLast then asks rowsHeld
 * and draws either those rows or the notice. A redraw takes the same path with every row marked.
 */
#include "terminal/screen_output.h"

#include <algorithm>
#include <cstring>

#include "terminal/code_page.h"

namespace vexlin {

namespace {

bool rowIsBlank(const Screen& screen, int row) {
  for (int column = 1; column <= screenColumns; ++column) {
    if (!isBlankCode(screen.at(row, column).code)) return false;
  }
  return true;
}

}  // namespace

int rowsShown(const std::optional<TerminalSize>& size, const Screen& screen, bool cursorVisible) {
  if (!size || (size->rows >= screenRows && size->columns >= screenColumns)) return screenRows;
  // A pending cursor does not count as standing on row 25, so 24 rows by 80 columns can still be
  // enough.
  const bool row25Needed =
      !rowIsBlank(screen, screenRows) ||
      (cursorVisible && !screen.cursorPending && screen.cursorRow == screenRows);
  if (size->rows == screenRows - 1 && size->columns >= screenColumns && !row25Needed) {
    return screenRows - 1;
  }
  return 0;
}

void WindowOutput::show(const Screen& screen, bool cursorVisible) {
  for (int rowStart = 0; rowStart < cellCount; rowStart += screenColumns) {
    const auto rowOf = [rowStart](const Screen::Plane& plane) { return &plane[rowStart]; };
    // On the first show there is nothing to compare with, so every row is copied and marked.
    if (hasLast_ && std::memcmp(rowOf(screen.codes), rowOf(last_.codes), screenColumns) == 0 &&
        std::memcmp(rowOf(screen.attributes), rowOf(last_.attributes), screenColumns) == 0) {
      continue;
    }
    std::copy_n(rowOf(screen.codes), screenColumns, &last_.codes[rowStart]);
    std::copy_n(rowOf(screen.attributes), screenColumns, &last_.attributes[rowStart]);
    // Row bits count from 0: rowStart 160 sets bit 2, the third row.
    notDrawn_.set(static_cast<std::size_t>(rowStart / screenColumns));
  }
  last_.cursorRow = screen.cursorRow;
  last_.cursorColumn = screen.cursorColumn;
  last_.cursorPending = screen.cursorPending;
  hasLast_ = true;
  lastCursorVisible_ = cursorVisible;
  showLast();
}

void WindowOutput::redraw() {
  // Without this, a notice already up would not be drawn again.
  showing_ = Showing::nothing;
  forgetShown();
  notDrawn_.set();
  if (hasLast_) showLast();
}

std::optional<CursorPlace> WindowOutput::shownCursor() const {
  if (showing_ != Showing::screen || !hasLast_) return std::nullopt;
  return CursorPlace{last_.cursorRow, last_.cursorColumn};
}

void WindowOutput::showLast() {
  const std::optional<int> rows = rowsHeld(last_, lastCursorVisible_);
  // The marks stay in notDrawn_, so a later draw includes these rows too.
  if (!rows) return;
  if (*rows == 0) {
    if (showing_ == Showing::notice) return;
    showing_ = Showing::notice;
    drawTooSmallNotice();
    // What the notice covers is drawn again in full.
    notDrawn_.set();
    return;
  }
  showing_ = Showing::screen;
  drawScreen(last_, lastCursorVisible_, *rows, notDrawn_);
  notDrawn_.reset();
}

}  // namespace vexlin
