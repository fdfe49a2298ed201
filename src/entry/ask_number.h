#pragma once

#include "console/console.h"
#include "numbers/numbers.h"

namespace vexlin {

// Writes formatNumber(value, digits) at the cursor as one piece of output.
void writeNumber(Console& console, Extended value, int digits);

// Asks for a number at a row and column, showing the remembered value in
// brackets; a non-empty entry replaces it by its numeric value in single
// precision. Runs within the caller's step.
void askNumber(Console& console, int row, int column, const Text& prompt, float& member);

}  // namespace vexlin
