#include "web/page_cells.h"

namespace vexlin {

PageCells pageCells(const Screen& screen) {
  PageCells cells{};
  for (std::size_t index = 0; index < screen.cells.size(); ++index) {
    const Colours& colours = screen.cells[index].colours;
    cells[2 * index] = screen.cells[index].code;
    cells[2 * index + 1] = static_cast<std::uint8_t>(colours.foreground | colours.background << 4 |
                                                     (colours.blink ? 0x80 : 0));
  }
  return cells;
}

}  // namespace vexlin
