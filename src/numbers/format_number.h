#pragma once

#include "numbers/numbers.h"

namespace vexlin {

// The display form: sign position, at most `digits` (7 or 16) significant
// digits, one trailing blank. Failure 6 for an infinite or undefined value.
Text formatNumber(Extended value, int digits);

}  // namespace vexlin
