#include "numbers/format_number.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <charconv>
#include <cstdint>

#include "numbers/wide_unsigned.h"

namespace vexlin {

static_assert(-floorLog10ExactLimit <= extended_layout::lowestLastBitExponent &&
                  extended_layout::highestExponent <= floorLog10ExactLimit,
              "floorLog10OfPowerOfTwo must be exact for every power of two of the format");

int floorLog10OfPowerOfTwo(int power) {
  assert(-floorLog10ExactLimit <= power && power <= floorLog10ExactLimit);
  // log10 2 in units of 2^-32, rounded down: within the limit the error of
  // the product stays below the distance from power × log10 2 to the nearest
  // whole number, so the floor is the same.
  return static_cast<int>((std::int64_t{power} * 1292913986) >> 32);
}

namespace {

// A finite non-zero magnitude as an exact binary fraction: significand × 2^exponent,
// the significand odd.
struct BinaryValue {
  std::uint64_t significand;
  int exponent;
};

BinaryValue binaryValue(ExtendedFormat value) {
  const std::uint64_t significand = value.significand();
  const int exponent =
      extended_layout::lastBitExponent(extended_layout::biasedExponent(value.signAndExponent()));
  const int trailingZeros = std::countr_zero(significand);
  return {significand >> trailingZeros, exponent + trailingZeros};
}

constexpr std::uint64_t powersOfTen[] = {1,
                                         10,
                                         100,
                                         1000,
                                         10000,
                                         100000,
                                         1000000,
                                         10000000,
                                         100000000,
                                         1000000000,
                                         10000000000,
                                         100000000000,
                                         1000000000000,
                                         10000000000000,
                                         100000000000000,
                                         1000000000000000,
                                         10000000000000000,
                                         100000000000000000,
                                         1000000000000000000};

// floor(2 × value × 10^decimalScale), exactly. Since floor(floor(a / b) / c)
// equals floor(a / (b × c)), shifting right last loses nothing.
std::uint64_t doubledScaled(BinaryValue value, int decimalScale) {
  WideUnsigned scaled(value.significand);
  const int binaryScale = value.exponent + 1 + decimalScale;  // 10^n = 5^n × 2^n
  if (binaryScale > 0) scaled.shiftLeft(binaryScale);
  if (decimalScale >= 0) {
    scaled.multiplyByPowerOfFive(decimalScale);
  } else {
    scaled.divideByPowerOfFive(-decimalScale);
  }
  if (binaryScale < 0) scaled.shiftRight(-binaryScale);
  return scaled.low64();
}

// The magnitude rounded to `digits` significant digits: `kept` × 10^power,
// `kept` of `count` digits with its trailing zeros dropped.
struct RoundedDecimal {
  std::uint64_t kept;
  int count;
  int power;
};

RoundedDecimal roundToDigits(ExtendedFormat value, int digits) {
  const BinaryValue binary = binaryValue(value);
  const int binaryPower = binary.exponent + std::bit_width(binary.significand) - 1;
  // The first digit stands for 10^leading or 10^(leading + 1).
  int leading = floorLog10OfPowerOfTwo(binaryPower);
  // One digit more than needed; below 2 × 10^(digits + 2), so 64 bits hold it.
  std::uint64_t doubled = doubledScaled(binary, digits - leading);
  if (doubled >= 2 * powersOfTen[digits + 1]) {
    ++leading;
    doubled /= 100;
  } else {
    doubled /= 10;
  }
  // doubled = floor(2 × magnitude × 10^(digits - 1 - leading)): its last bit
  // is the half that rounds away from zero, exact ties included.
  std::uint64_t kept = (doubled + 1) / 2;
  if (kept == powersOfTen[digits]) {
    kept = powersOfTen[digits - 1];
    ++leading;
  }
  int count = digits;
  while (kept % 10 == 0) {
    kept /= 10;
    --count;
  }
  return {kept, count, leading - count + 1};
}

// Writes the digits of `rounded` in the whole, fixed-point or exponent form.
char* writeDigits(char* out, const RoundedDecimal& rounded, int digits) {
  // Cleared, since GCC for i386 cannot see that to_chars fills what is read.
  char text[20] = {};
  const int count = rounded.count;
  std::to_chars(text, text + count, rounded.kept);
  const int power = rounded.power;
  if (power == 0 || (power > 0 && count + power <= digits)) {
    out = std::copy(text, text + count, out);
    return std::fill_n(out, power, '0');
  }
  if (power < 0 && -power <= digits) {
    const int wholeDigits = count + power;
    if (wholeDigits > 0) {
      out = std::copy(text, text + wholeDigits, out);
      *out++ = '.';
      return std::copy(text + wholeDigits, text + count, out);
    }
    *out++ = '.';
    out = std::fill_n(out, -wholeDigits, '0');
    return std::copy(text, text + count, out);
  }
  *out++ = text[0];
  if (count > 1) {
    *out++ = '.';
    out = std::copy(text + 1, text + count, out);
  }
  const int exponent = power + count - 1;
  *out++ = 'E';
  *out++ = exponent < 0 ? '-' : '+';
  return std::to_chars(out, out + 4, exponent < 0 ? -exponent : exponent).ptr;
}

}  // namespace

Text formatNumber(Extended value, int digits) {
  const ExtendedFormat exact = value.value();
  if (exact.isUndefined() || exact.isInfinite()) raiseFailure(overflowFailure);
  if (exact.isZero()) return " 0 ";
  // Sign, at most 16 digits, point, "E-4951", blank.
  char text[32];
  char* out = text;
  *out++ = extended_layout::isNegative(exact.signAndExponent()) ? '-' : ' ';
  out = writeDigits(out, roundToDigits(exact, digits), digits);
  *out++ = ' ';
  return Text(text, out);
}

}  // namespace vexlin
