/*
 * Turns a Screen into strings and checks its colours, so that tests can compare what is shown.
 * Rows and columns count from 1 in Screen::at, but the returned vectors count from 0.
 */
#include "support/screen_reader.h"

namespace vexlin::testing {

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
  std::string text = screenRowsText(screen)[row - 1];
  // In a blank row nothing is found: npos + 1 wraps to 0 and the whole text goes.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::vector<std::string> trimmedRows(const Screen& screen) {
  std::vector<std::string> rows;
  for (int row = 1; row <= screenRows; ++row) rows.push_back(rowText(screen, row));
  return rows;
}

bool allCellsHave(const Screen& screen, Colours colours) {
  for (const Cell& cell : screen.cells) {
    if (cell.colours != colours) return false;
  }
  return true;
}

}  // namespace vexlin::testing
