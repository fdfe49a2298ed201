#pragma once

#include "numbers/numbers.h"

namespace vexlin {

// The display form: sign position, at most `digits` (7 or 16) significant
// digits, one trailing blank. Failure 6 for an infinite or undefined value.
Text formatNumber(Extended value, int digits);

// floor(power × log10 2): the decimal exponent of the first digit of
// 2^power. Exact for |power| up to floorLog10ExactLimit, which holds every
// power of two of the extended format; outside that range it must not be
// called.
inline constexpr int floorLog10ExactLimit = 16500;
int floorLog10OfPowerOfTwo(int power);

}  // namespace vexlin
