#pragma once

#include <compare>
#include <cstdint>
#include <limits>

#include "console/console.h"

namespace vexlin {

static_assert(std::numeric_limits<long double>::digits == 64,
              "the number model needs the x86-64 80-bit extended format");
static_assert(std::numeric_limits<float>::is_iec559, "single precision must be IEEE 754");

// A value of the extended format whose every operation is checked: overflow
// fails with 6, a division by zero (0/0 included) with 11, any other invalid
// operation with 5 (11 in a division). Each operation rounds once, to nearest
// with ties to even. Single-precision values widen exactly.
class Extended {
 public:
  constexpr Extended(long double value) : value_(value) {}
  constexpr long double value() const { return value_; }

  friend Extended operator+(Extended a, Extended b);
  friend Extended operator-(Extended a, Extended b);
  friend Extended operator*(Extended a, Extended b);
  friend Extended operator/(Extended a, Extended b);
  friend constexpr Extended operator-(Extended a) { return Extended(-a.value_); }
  friend Extended abs(Extended a) { return Extended(a.value_ < 0 ? -a.value_ : a.value_); }
  friend constexpr auto operator<=>(Extended a, Extended b) { return a.value_ <=> b.value_; }
  friend constexpr bool operator==(Extended a, Extended b) { return a.value_ == b.value_; }

 private:
  long double value_;
};

// Rounds to single precision, nearest with ties to even. Failure 6 when the
// value is beyond the single range (or not finite); too small gives a
// subnormal or 0. On failure nothing is returned, so the destination keeps
// its old value.
float storeSingle(Extended value);

// The value of the number at the start of a text, in extended precision.
// A magnitude of 10^4932 or more reads as 2^127, keeping the sign typed.
// Fails (6) only when the power of ten it divides by is beyond the format.
long double numericValue(const Text& text);

// Nearest whole number, ties to even; failure 6 outside -32768 to 32767.
std::int16_t roundToWhole(long double value);

}  // namespace vexlin
