#pragma once

#include "console/console.h"
#include "numbers/format_number.h"

namespace vexlin {

// Writes formatNumber(value, digits) at the cursor as one piece of output.
// A whole number says which it is, as a single or in the extended format.
void writeNumber(Console& console, Extended value, int digits);
void writeNumber(Console& console, float value, int digits);
void writeNumber(Console& console, int value, int digits) = delete;

// Asks for a number at a row and column, showing the remembered value in
// brackets; a non-empty entry replaces it by its numeric value in single
// precision. Runs within the caller's step.
void askNumber(Console& console, int row, int column, const Text& prompt, float& member);

}  // namespace vexlin
