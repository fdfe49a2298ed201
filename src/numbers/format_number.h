#pragma once

#include <cstddef>
#include <string_view>

#include "numbers/numbers.h"

namespace vexlin {

// The two digit counts of the display form: a single-precision number's,
// which every number the program shows has, and a double-precision one's,
// which only the error screen's location has.
inline constexpr int singleDigits = 7;
inline constexpr int doubleDigits = 16;

// The display form: sign position, at most `digits` (singleDigits or
// doubleDigits) significant digits, one trailing blank. Failure 6 for an
// infinite or undefined value.
Text formatNumber(Extended value, int digits);

// The display form held in place, for writing it without making a string.
struct NumberText {
  // Sign, at most doubleDigits digits, point, "E-4951", blank; and room for
  // the zeros that the digits' writing copies past the last one.
  char characters[1 + doubleDigits + doubleDigits];
  std::size_t length = 0;

  std::string_view view() const { return {characters, length}; }
};

// formatNumber's text. A single's is worked from its own bits, which gives
// the same text as its exact widening, without moving the value through
// the extended format.
NumberText numberText(Extended value, int digits);
NumberText numberText(float value, int digits);

// floor(power × log10 2): the decimal exponent of the first digit of
// 2^power. Exact for |power| up to floorLog10ExactLimit, which holds every
// power of two of the extended format; outside that range it must not be
// called.
inline constexpr int floorLog10ExactLimit = 16500;
int floorLog10OfPowerOfTwo(int power);

}  // namespace vexlin
