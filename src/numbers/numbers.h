#pragma once

#include <cmath>
#include <compare>
#include <cstdint>
#include <limits>

#include "base/base.h"
#include "numbers/extended_format.h"

namespace vexlin {

static_assert(std::numeric_limits<float>::is_iec559, "single precision must be IEEE 754");

// A value of the extended format whose every operation is checked: overflow
// fails with 6, a division by zero (0/0 included) with 11, any other invalid
// operation with 5 (11 in a division). Each operation rounds once, to nearest
// with ties to even. Single-precision values widen exactly.
class Extended {
 public:
  Extended(float value) : value_(value) {}
  Extended(double value) : value_(value) {}
  Extended(int value) : value_(value) {}
  explicit Extended(ExtendedFormat value) : value_(value) {}
  ExtendedFormat value() const { return value_; }
  bool isFinite() const { return value_.isFinite(); }

  // Inline, as the table works out several of them for every row; only
  // the failures are out of line.
  friend Extended operator+(Extended a, Extended b) {
    return checked(a.value_ + b.value_, a, b, illegalFunctionCall);
  }
  friend Extended operator-(Extended a, Extended b) {
    return checked(a.value_ - b.value_, a, b, illegalFunctionCall);
  }
  friend Extended operator*(Extended a, Extended b) {
    return checked(a.value_ * b.value_, a, b, illegalFunctionCall);
  }
  friend Extended operator/(Extended a, Extended b) {
    if (b.value_.isZero()) [[unlikely]]
      raiseFailure(divisionByZero);
    return checked(a.value_ / b.value_, a, b, divisionByZero);
  }
  friend Extended operator-(Extended a) { return Extended(-a.value_); }
  friend Extended abs(Extended a) { return Extended(abs(a.value_)); }
  friend std::partial_ordering operator<=>(Extended a, Extended b) { return a.value_ <=> b.value_; }
  friend bool operator==(Extended a, Extended b) { return a.value_ == b.value_; }

 private:
  // The format has already rounded the result; only its kind is checked.
  static Extended checked(ExtendedFormat result, Extended a, Extended b, int invalidFailure) {
    const Extended checkedResult(result);
    if (!checkedResult.isFinite()) [[unlikely]]
      checkNotFinite(result, a, b, invalidFailure);
    return checkedResult;
  }
  // An undefined result fails, and so does an infinite one from finite
  // operands; an infinite operand's infinity goes on.
  static void checkNotFinite(ExtendedFormat result, Extended a, Extended b, int invalidFailure);

  ExtendedFormat value_;
};

// Rounds to single precision, nearest with ties to even. Failure 6 when the
// value is beyond the single range (or not finite); too small gives a
// subnormal or 0. On failure nothing is returned, so the destination keeps
// its old value.
inline float storeSingle(Extended value) {
  if (!value.isFinite()) [[unlikely]]
    raiseFailure(overflowFailure);
  // One rounding, straight from the extended format to single precision.
  const float stored = value.value().toSingle();
  if (std::isinf(stored)) [[unlikely]]
    raiseFailure(overflowFailure);
  return stored;
}

// The value of the number at the start of a text, in extended precision.
// A magnitude of 10^4932 or more reads as 2^127, keeping the sign typed.
// Fails (6) only when the power of ten it divides by is beyond the format.
Extended numericValue(const Text& text);

// The extended value nearest to 10^exponent, 0 <= exponent <= 4932: what
// numericValue scales its digits by.
Extended powerOfTen(int exponent);

// Nearest whole number, ties to even; failure 6 outside -32768 to 32767.
std::int16_t roundToWhole(Extended value);

}  // namespace vexlin
