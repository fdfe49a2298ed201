#include "windows/console_output.h"

#include <string>

#include "terminal/renderer.h"

namespace vexlin {

namespace {

int widthOf(const SMALL_RECT& window) { return window.Right - window.Left + 1; }
int heightOf(const SMALL_RECT& window) { return window.Bottom - window.Top + 1; }

// A pending cursor is shown at the end of row 24, where it stands.
CursorPlace cursorOf(const Screen& screen) {
  if (screen.cursorPending) return {lastScrollingRow, screenColumns};
  return {screen.cursorRow, screen.cursorColumn};
}

}  // namespace

ConsoleOutput::ConsoleOutput(HANDLE output) : output_(output) {
  GetConsoleScreenBufferInfo(output_, &original_);
  GetConsoleCursorInfo(output_, &originalCursor_);
}

void ConsoleOutput::show(const Screen& screen, bool cursorVisible) {
  last_ = screen;
  lastCursorVisible_ = cursorVisible;
  showLast();
}

void ConsoleOutput::redraw() {
  shown_.reset();
  noticeShown_ = false;
  if (last_) showLast();
}

std::optional<CursorPlace> ConsoleOutput::shownCursor() const {
  if (noticeShown_ || !shown_ || !last_) return std::nullopt;
  return CursorPlace{last_->cursorRow, last_->cursorColumn};
}

// The window is asked for at every update: a resize or a scroll of the
// window moves the place of the screen, which is then drawn in full.
void ConsoleOutput::showLast() {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(output_, &info)) return;
  const SMALL_RECT& window = info.srWindow;
  if (widthOf(window) < screenColumns || heightOf(window) < screenRows) {
    showTooSmallNotice(window);
    return;
  }
  const COORD origin{window.Left, window.Top};
  if (noticeShown_ || origin.X != origin_.X || origin.Y != origin_.Y) shown_.reset();
  noticeShown_ = false;
  origin_ = origin;
  const ConsoleCells wanted = consoleCells(*last_);
  if (!shown_) {
    for (int row = 0; row < screenRows; ++row) writeRun(wanted, {row, 0, screenColumns});
  } else {
    for (const CellRun& run : changedRuns(*shown_, wanted)) writeRun(wanted, run);
  }
  shown_ = wanted;
  placeCursor(cursorOf(*last_), lastCursorVisible_);
}

void ConsoleOutput::showTooSmallNotice(const SMALL_RECT& window) {
  if (noticeShown_) return;
  noticeShown_ = true;
  shown_.reset();
  const DWORD width = static_cast<DWORD>(widthOf(window));
  DWORD done = 0;
  for (SHORT row = window.Top; row <= window.Bottom; ++row) {
    FillConsoleOutputCharacterW(output_, L' ', width, COORD{window.Left, row}, &done);
    FillConsoleOutputAttribute(output_, original_.wAttributes, width, COORD{window.Left, row},
                               &done);
  }
  const std::string notice = tooSmallNoticeText(heightOf(window), widthOf(window));
  const std::wstring wide(notice.begin(), notice.end());
  const COORD top{window.Left, window.Top};
  WriteConsoleOutputCharacterW(output_, wide.data(), static_cast<DWORD>(wide.size()), top, &done);
  SetConsoleCursorPosition(output_, top);
  CONSOLE_CURSOR_INFO hidden = originalCursor_;
  hidden.bVisible = FALSE;
  SetConsoleCursorInfo(output_, &hidden);
}

void ConsoleOutput::writeRun(const ConsoleCells& cells, const CellRun& run) {
  const int length = run.end - run.begin;
  CHAR_INFO buffer[screenColumns];
  for (int column = 0; column < length; ++column) {
    const ConsoleCell& cell = cells[run.row * screenColumns + run.begin + column];
    buffer[column].Char.UnicodeChar = static_cast<WCHAR>(cell.character);
    buffer[column].Attributes = cell.attribute;
  }
  SMALL_RECT area{
      static_cast<SHORT>(origin_.X + run.begin), static_cast<SHORT>(origin_.Y + run.row),
      static_cast<SHORT>(origin_.X + run.end - 1), static_cast<SHORT>(origin_.Y + run.row)};
  WriteConsoleOutputW(output_, buffer, COORD{static_cast<SHORT>(length), 1}, COORD{0, 0}, &area);
}

void ConsoleOutput::placeCursor(CursorPlace place, bool visible) {
  SetConsoleCursorPosition(output_, COORD{static_cast<SHORT>(origin_.X + place.column - 1),
                                          static_cast<SHORT>(origin_.Y + place.row - 1)});
  CONSOLE_CURSOR_INFO cursor = originalCursor_;
  cursor.bVisible = visible ? TRUE : FALSE;
  SetConsoleCursorInfo(output_, &cursor);
}

void ConsoleOutput::leave(std::optional<CursorPlace> keptCursor) {
  SetConsoleTextAttribute(output_, original_.wAttributes);
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (keptCursor) {
    placeCursor(*keptCursor, true);
  } else if (GetConsoleScreenBufferInfo(output_, &info)) {
    // Out of the screen's way: on the line below it, scrolling if need be.
    const SHORT last = shown_ ? origin_.Y + screenRows - 1 : info.srWindow.Top;
    SetConsoleCursorPosition(output_, COORD{info.srWindow.Left, last});
    DWORD written = 0;
    WriteConsoleW(output_, L"\r\n", 2, &written, nullptr);
  }
  SetConsoleCursorInfo(output_, &originalCursor_);
}

}  // namespace vexlin
