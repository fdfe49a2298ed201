#pragma once

#include <cstdint>
#include <ostream>

#include "numbers/numbers.h"

namespace vexlin {

// A failed comparison shows the bits, which are the same on every machine.
void PrintTo(const Extended& value, std::ostream* out);

namespace test_support {

// Values that neither a single nor a double holds, given by their bits: the
// sign and the exponent biased by 16383, then the significand with its
// integer bit.
Extended extendedBits(std::uint16_t signAndExponent, std::uint64_t significand);
Extended powerOfTwo(int power);  // within the normal range
Extended wholeNumber(std::uint64_t value);

bool isNegative(Extended value);
bool sameBits(Extended a, Extended b);

Extended largestExtended();
Extended smallestNormal();
Extended smallestSubnormal();
Extended infinity();
Extended undefinedValue();

}  // namespace test_support
}  // namespace vexlin
