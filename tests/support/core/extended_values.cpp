/*
 * Builds Extended values from raw bits for tests and reads those bits back, so that checks and
 * failure messages do not depend on decimal conversion.
 */
#include "support/core/extended_values.h"

#include <iomanip>

namespace vexlin {

// Infinity, for example, prints as 7fff:8000000000000000.
void PrintTo(const Extended& value, std::ostream* out) {
  const ExtendedFormat bits = value.value();
  *out << std::hex << std::setfill('0') << std::setw(4) << bits.signAndExponent() << ':'
       << std::setw(16) << bits.significand() << std::dec;
}

namespace test_support {

Extended extendedBits(std::uint16_t signAndExponent, std::uint64_t significand) {
  return Extended(ExtendedFormat::fromBits(signAndExponent, significand));
}

Extended powerOfTwo(int power) {
  // The bias makes power 0 the exponent 0x3fff. Powers from -16382 to 16383 stay normal.
  return extendedBits(static_cast<std::uint16_t>(power + 16383), std::uint64_t{1} << 63);
}

Extended wholeNumber(std::uint64_t value) { return Extended(ExtendedFormat::fromWhole(value)); }

// Reads the sign bit alone, so -0 and undefinedValue() count as negative.
bool isNegative(Extended value) { return (value.value().signAndExponent() & 0x8000) != 0; }

// Unlike a numeric comparison, this separates +0 from -0 and matches an undefined value with
// itself.
bool sameBits(Extended a, Extended b) {
  return a.value().signAndExponent() == b.value().signAndExponent() &&
         a.value().significand() == b.value().significand();
}

Extended largestExtended() { return extendedBits(0x7ffe, ~std::uint64_t{0}); }
Extended smallestNormal() { return extendedBits(0x0001, std::uint64_t{1} << 63); }
Extended smallestSubnormal() { return extendedBits(0x0000, 1); }
Extended infinity() { return extendedBits(0x7fff, std::uint64_t{1} << 63); }
Extended undefinedValue() { return extendedBits(0xffff, 0xc000000000000000); }

}  // namespace test_support
}  // namespace vexlin
