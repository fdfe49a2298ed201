/*
 * Turns a screen into console cells and finds where two such pictures differ. consoleCells builds
 * the wanted picture, and changedRuns compares it with the shown one, so that a caller need write
 * only the differences.
 */
#include "windows/console_cells.h"

#include "terminal/code_page.h"

namespace vexlin {

// Foreground 30 on background 1 gives 14 | 16, which is 0x1E: the masks drop the higher bits.
std::uint16_t consoleAttribute(const Colours& colours) {
  return static_cast<std::uint16_t>((colours.foreground & 0x0F) | (colours.background & 0x07) << 4);
}

ConsoleCells consoleCells(const Screen& screen) {
  ConsoleCells cells;
  for (std::size_t index = 0; index < cells.size(); ++index) {
    const Cell cell = screen.cell(static_cast<int>(index));
    // Every glyph of the code page lies in the 16-bit range.
    cells[index] = {static_cast<char16_t>(codePageGlyphs[cell.code]),
                    consoleAttribute(cell.colours)};
  }
  return cells;
}

// Differences in columns 3, 4 and 7 of row 0 give {0, 3, 5} and {0, 7, 8}. A run never goes on
// into the next row.
std::vector<CellRun> changedRuns(const ConsoleCells& shown, const ConsoleCells& wanted) {
  std::vector<CellRun> runs;
  for (int row = 0; row < screenRows; ++row) {
    const auto differs = [&](int column) {
      const int index = row * screenColumns + column;
      return shown[index] != wanted[index];
    };
    for (int column = 0; column < screenColumns;) {
      if (!differs(column)) {
        ++column;
        continue;
      }
      const int begin = column;
      while (column < screenColumns && differs(column)) ++column;
      runs.push_back({row, begin, column});
    }
  }
  return runs;
}

}  // namespace vexlin
