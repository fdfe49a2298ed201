#pragma once

#include "console/text.h"

namespace vexlin {

// The value of the number at the start of a text, in extended precision.
// A magnitude of 10^4932 or more reads as 2^127, keeping the sign typed.
// Fails (6) only when the power of ten it divides by is beyond the format.
long double numericValue(const Text& text);

}  // namespace vexlin
