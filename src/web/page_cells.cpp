/*
 * Interleaves the screen's two arrays: the cell at index 81 fills bytes 162 and 163.
 */
#include "web/page_cells.h"

namespace vexlin {

PageCells pageCells(const Screen& screen) {
  PageCells cells{};
  for (std::size_t index = 0; index < screen.codes.size(); ++index) {
    cells[2 * index] = screen.codes[index];
    cells[2 * index + 1] = screen.attributes[index];
  }
  return cells;
}

}  // namespace vexlin
