/*
 * Draws the model of the screen into the visible window of a Windows console through the cell API,
 * and puts the console back at the end. rowsHeld measures the window and keeps it in window_,
 * which both drawing methods read, so it has to run before either. drawScreen compares the wanted
 * cells with shown_, the last ones drawn, and writes only the runs that differ. A moved origin,
 * another row count, the notice or forgetShown empties shown_ and so makes the next drawing a full
 * one.
 */
#include "windows/console_output.h"

#include <string>

#include "base/run_endings.h"
#include "terminal/too_small_notice.h"
#include "windows/standard_handles.h"

namespace vexlin {

namespace {

// Both edges of a SMALL_RECT lie inside it: Left 0 and Right 79 make 80 columns.
int widthOf(const SMALL_RECT& window) { return window.Right - window.Left + 1; }
int heightOf(const SMALL_RECT& window) { return window.Bottom - window.Top + 1; }

// A pending cursor is shown at the end of row 24, where it stands.
CursorPlace cursorOf(const Screen& screen) {
  if (screen.cursorPending) return {lastScrollingRow, screenColumns};
  return {screen.cursorRow, screen.cursorColumn};
}

}  // namespace

ConsoleOutput::ConsoleOutput(HANDLE output) : output_(output) {
  // Read before anything is drawn, since leave restores these values and the notice clears the
  // window with these attributes.
  GetConsoleScreenBufferInfo(output_, &original_);
  GetConsoleCursorInfo(output_, &originalCursor_);
}

// A resize or a scroll of the window moves the place of the screen, which
// is then drawn in full.
std::optional<int> ConsoleOutput::rowsHeld(const Screen& screen, bool cursorVisible) {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(output_, &info)) return std::nullopt;
  window_ = info.srWindow;
  return rowsShown(TerminalSize{heightOf(window_), widthOf(window_)}, screen, cursorVisible);
}

void ConsoleOutput::drawScreen(const Screen& screen, bool cursorVisible, int rows, const RowSet&) {
  const COORD origin{window_.Left, window_.Top};
  // At another origin shown_ would describe other places. The row count matters too: with 24 rows,
  // shown_ still records row 25 though it was not written, so growing to 25 has to draw it.
  if (origin.X != origin_.X || origin.Y != origin_.Y || rows != rows_) shown_.reset();
  origin_ = origin;
  rows_ = rows;
  const ConsoleCells wanted = consoleCells(screen);
  if (!shown_) {
    for (int row = 0; row < rows; ++row) writeRun(wanted, {row, 0, screenColumns});
  } else {
    for (const CellRun& run : changedRuns(*shown_, wanted)) {
      if (run.row < rows) writeRun(wanted, run);
    }
  }
  shown_ = wanted;
  placeCursor(cursorOf(screen), cursorVisible);
}

void ConsoleOutput::drawTooSmallNotice() {
  shown_.reset();
  const DWORD width = static_cast<DWORD>(widthOf(window_));
  DWORD done = 0;
  for (SHORT row = window_.Top; row <= window_.Bottom; ++row) {
    FillConsoleOutputCharacterW(output_, L' ', width, COORD{window_.Left, row}, &done);
    FillConsoleOutputAttribute(output_, original_.wAttributes, width, COORD{window_.Left, row},
                               &done);
  }
  SHORT row = window_.Top;
  for (const std::string& line : tooSmallNoticeLines(heightOf(window_), widthOf(window_))) {
    // The write below changes characters alone, so the line keeps the attributes of the fill
    // above.
    const std::wstring wide(line.begin(), line.end());
    if (!WriteConsoleOutputCharacterW(output_, wide.data(), static_cast<DWORD>(wide.size()),
                                      COORD{window_.Left, row++}, &done)) {
      throwWindowsFailure(screenWriteFailure);
    }
  }
  SetConsoleCursorPosition(output_, COORD{window_.Left, window_.Top});
  CONSOLE_CURSOR_INFO hidden = originalCursor_;
  hidden.bVisible = FALSE;
  SetConsoleCursorInfo(output_, &hidden);
}

void ConsoleOutput::forgetShown() { shown_.reset(); }

void ConsoleOutput::writeRun(const ConsoleCells& cells, const CellRun& run) {
  const int length = run.end - run.begin;
  CHAR_INFO buffer[screenColumns];
  for (int column = 0; column < length; ++column) {
    const ConsoleCell& cell = cells[run.row * screenColumns + run.begin + column];
    buffer[column].Char.UnicodeChar = static_cast<WCHAR>(cell.character);
    buffer[column].Attributes = cell.attribute;
  }
  // A run's end is exclusive, the rectangle's right edge inclusive: begin 10 and end 13 at origin
  // 0 give a length of 3 and an area from 10 to 12.
  SMALL_RECT area{
      static_cast<SHORT>(origin_.X + run.begin), static_cast<SHORT>(origin_.Y + run.row),
      static_cast<SHORT>(origin_.X + run.end - 1), static_cast<SHORT>(origin_.Y + run.row)};
  if (!WriteConsoleOutputW(output_, buffer, COORD{static_cast<SHORT>(length), 1}, COORD{0, 0},
                           &area)) {
    throwWindowsFailure(screenWriteFailure);
  }
}

void ConsoleOutput::placeCursor(CursorPlace place, bool visible) {
  // A hidden cursor on row 25 stays out of a window of 24 rows: placed
  // there, it would scroll the window.
  if (place.row <= rows_) {
    // Places count from 1 and the console from 0, so row 1, column 1 is the origin itself.
    SetConsoleCursorPosition(output_, COORD{static_cast<SHORT>(origin_.X + place.column - 1),
                                            static_cast<SHORT>(origin_.Y + place.row - 1)});
  }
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
    const SHORT last = shown_ ? origin_.Y + rows_ - 1 : info.srWindow.Top;
    SetConsoleCursorPosition(output_, COORD{info.srWindow.Left, last});
    DWORD written = 0;
    WriteConsoleW(output_, L"\r\n", 2, &written, nullptr);
  }
  // Comes last because placeCursor has made the cursor visible, which it may not have been at the
  // start.
  SetConsoleCursorInfo(output_, &originalCursor_);
}

}  // namespace vexlin
