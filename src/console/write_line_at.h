#pragma once

#include "console/console.h"

namespace vexlin {

// Writes a fixed text from a row and column, then moves to the start of the
// next row: how the screens put their fixed texts down.
void writeLineAt(Console& console, int row, int column, const Text& text);

}  // namespace vexlin
