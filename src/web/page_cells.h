#pragma once

#include <array>
#include <cstdint>

#include "console/seams.h"

namespace vexlin {

// The cells as the page's script draws them: two bytes a cell, row by row,
// the code and then the colours as the text mode's attribute byte
// (foreground, background << 4, blink << 7).
using PageCells = std::array<std::uint8_t, 2 * screenRows * screenColumns>;

PageCells pageCells(const Screen& screen);

}  // namespace vexlin
