/*
 * Reduces a Screen to strings, colour lists and difference lines that tests can compare and print.
 * Text passes through three steps: screenRowsText copies the cell codes, rowText trims one of
 * those rows, and trimmedRows gathers the trimmed ones. Colours go the same way from rowColours to
 * screenColours and rowHas. The PrintTo overloads also word the lines of differingCells. Rows and
 * columns count from 1, while Screen::cell is walked by an index from 0.
 */
#include "support/core/screen_reader.h"

#include <sstream>

namespace vexlin {

// Foreground 7 with blink on background 1 prints as "7 blinking on 1".
void PrintTo(const Colours& colours, std::ostream* os) {
  *os << static_cast<int>(colours.foreground) << (colours.blink ? " blinking" : "") << " on "
      << static_cast<int>(colours.background);
}

void PrintTo(const Cell& cell, std::ostream* os) {
  *os << "code " << static_cast<int>(cell.code) << ", ";
  PrintTo(cell.colours, os);
}

}  // namespace vexlin

namespace vexlin::test_support {

std::vector<std::string> screenRowsText(const Screen& screen) {
  std::vector<std::string> rows;
  for (int row = 1; row <= screenRows; ++row) {
    std::string text;
    for (int column = 1; column <= screenColumns; ++column) {
      text += static_cast<char>(screen.at(row, column).code);
    }
    rows.push_back(text);
  }
  return rows;
}

std::string rowText(const Screen& screen, int row) {
  // Row 1 is element 0 of the vector, so the row must lie between 1 and screenRows.
  std::string text = screenRowsText(screen)[row - 1];
  // For "AB  " the last non-blank is at 1 and the erase starts at 2. A wholly blank row yields
  // npos, and npos + 1 wraps to 0, which leaves an empty string.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::vector<std::string> trimmedRows(const Screen& screen) {
  std::vector<std::string> rows;
  for (int row = 1; row <= screenRows; ++row) rows.push_back(rowText(screen, row));
  return rows;
}

std::vector<Colours> rowColours(const Screen& screen, int row) {
  std::vector<Colours> colours;
  for (int column = 1; column <= screenColumns; ++column) {
    colours.push_back(screen.at(row, column).colours);
  }
  return colours;
}

std::vector<std::vector<Colours>> screenColours(const Screen& screen) {
  std::vector<std::vector<Colours>> rows;
  for (int row = 1; row <= screenRows; ++row) rows.push_back(rowColours(screen, row));
  return rows;
}

bool allCellsHave(const Screen& screen, Colours colours) {
  for (int index = 0; index < cellCount; ++index) {
    if (screen.cell(index).colours != colours) return false;
  }
  return true;
}

std::vector<std::string> differingCells(const Screen& actual, const Screen& expected) {
  std::vector<std::string> differences;
  for (int row = 1; row <= screenRows; ++row) {
    for (int column = 1; column <= screenColumns; ++column) {
      // Cells that agree add nothing, so the list follows reading order, row by row.
      if (actual.at(row, column) == expected.at(row, column)) continue;
      std::ostringstream difference;
      difference << "row " << row << ", column " << column << ": ";
      PrintTo(actual.at(row, column), &difference);
      difference << " instead of ";
      PrintTo(expected.at(row, column), &difference);
      differences.push_back(difference.str());
    }
  }
  return differences;
}

bool rowHas(const Screen& screen, int row, Colours colours) {
  return rowColours(screen, row) == std::vector<Colours>(screenColumns, colours);
}

void PrintTo(const CursorPlace& place, std::ostream* os) {
  *os << "row " << place.row << ", column " << place.column << (place.pending ? ", pending" : "");
}

CursorPlace cursorOf(const Screen& screen) {
  return {screen.cursorRow, screen.cursorColumn, screen.cursorPending};
}

}  // namespace vexlin::test_support
