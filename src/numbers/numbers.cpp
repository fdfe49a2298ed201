#include "numbers/numbers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "numbers/wide_unsigned.h"

namespace vexlin {

void Extended::checkNotFinite(ExtendedFormat result, Extended a, Extended b, int invalidFailure) {
  if (result.isUndefined()) raiseFailure(invalidFailure);
  if (a.isFinite() && b.isFinite()) raiseFailure(overflowFailure);
}

namespace {

constexpr int significantDigits = 18;
constexpr int largestExponent = 9999;
// Beyond these decimal exponents the value is taken as 2^127 or as 0.
constexpr int hugePower = 4933;
constexpr int tinyPower = -4933;
// 10^4932 is the largest power of ten in the extended format.
constexpr int largestPowerOfTen = 4932;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The value of a decimal digit, or more than 9 for any other character.
unsigned decimalDigit(char c) { return static_cast<unsigned char>(c) - unsigned{'0'}; }

// 0 to 15 for a hexadecimal digit of either case, -1 otherwise.
int digitValue(char c) {
  if (isDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The extended value nearest to 10^exponent: 10^n is 5^n × 2^n, and 5^n
// is worked out exactly, then rounded once to the nearest 64-bit
// significand, ties to even.
constexpr ExtendedFormat workedOutPowerOfTen(int exponent) {
  WideUnsigned power(1);
  power.multiplyByPowerOfFive(exponent);
  const int width = power.bitWidth();
  const int dropped = std::max(width - 64, 0);
  std::uint64_t significand = power.bitsFrom(dropped) << (64 - width + dropped);
  int binaryPower = width - 1 + exponent;
  if (dropped > 0) {
    // What falls off, against half of the last kept bit.
    const std::strong_ordering droppedAgainstHalf =
        (power.bitsFrom(dropped - 1) & 1) == 0 ? std::strong_ordering::less
        : power.anyBitBelow(dropped - 1)       ? std::strong_ordering::greater
                                               : std::strong_ordering::equal;
    if (extended_layout::roundsUp(droppedAgainstHalf, false, (significand & 1) != 0) &&
        ++significand == 0) {
      significand = extended_layout::integerBit;
      ++binaryPower;
    }
  }
  return ExtendedFormat::fromBits(
      extended_layout::signAndExponent(false, binaryPower + extended_layout::exponentBias),
      significand);
}

// 10^0 to 10^63, made at compile time: every power of ten that a number
// within the single range needs, with up to 18 digits.
constexpr int tabledPowers = 64;
constexpr std::array<ExtendedFormat, tabledPowers> tabledPowersOfTen = [] {
  std::array<ExtendedFormat, tabledPowers> powers;
  for (int n = 0; n < tabledPowers; ++n) powers[n] = workedOutPowerOfTen(n);
  return powers;
}();

ExtendedFormat nearestPowerOfTen(int exponent) {
  return exponent < tabledPowers ? tabledPowersOfTen[exponent] : workedOutPowerOfTen(exponent);
}

// "&H1F", "&B101", "&O17", "&17": 16 bits read as a signed whole number.
Extended radixValue(const char* next) {
  int base = 8;
  switch (*next) {
    case 'H':
    case 'h':
      base = 16;
      ++next;
      break;
    case 'B':
    case 'b':
      base = 2;
      ++next;
      break;
    case 'O':
    case 'o':
    case 'Q':
    case 'q':
      ++next;
      break;
    default:  // the first octal digit, or no digit at all
      break;
  }
  constexpr std::uint32_t beyond16Bits = 0x10000;
  std::uint32_t value = 0;
  bool anyDigit = false;
  for (;; ++next) {
    const int digit = digitValue(*next);
    if (digit < 0 || digit >= base) break;
    anyDigit = true;
    value = std::min(value * base + digit, beyond16Bits);
  }
  if (!anyDigit || value == beyond16Bits) return 0;
  return static_cast<std::int16_t>(value);
}

Extended decimalValue(const char* next) {
  bool negative = false;
  if (*next == '+' || *next == '-') negative = *next++ == '-';

  // The value reads 0.ddd × 10^power. Zeros before the first significant
  // digit only move the point.
  std::int64_t power = 0;
  bool afterPoint = false;
  for (;; ++next) {
    if (*next == '0') {
      if (afterPoint) --power;
    } else if (*next == '.' && !afterPoint) {
      afterPoint = true;
    } else {
      break;
    }
  }
  if (!isDigit(*next)) return 0;

  // `digits` holds the first significant digits, `used` of them; the rest
  // count for the magnitude only.
  std::uint64_t digits = 0;
  int used = 0;
  const auto readDigits = [&] {
    const char* const first = next;
    for (unsigned digit = decimalDigit(*next); digit <= 9; digit = decimalDigit(*++next)) {
      if (used < significantDigits) {
        digits = digits * 10 + digit;
        ++used;
      }
    }
    return next - first;
  };
  if (afterPoint) {
    readDigits();
  } else {
    power += readDigits();
    if (*next == '.') {
      ++next;
      readDigits();
    }
  }

  if (const char letter = static_cast<char>(*next | 0x20); letter == 'e' || letter == 'd') {
    ++next;
    bool negativeExponent = false;
    if (*next == '+' || *next == '-') negativeExponent = *next++ == '-';
    int exponent = 0;
    for (; isDigit(*next); ++next) {
      exponent = std::min(exponent * 10 + (*next - '0'), largestExponent);
    }
    power += negativeExponent ? -exponent : exponent;
  }

  if (power >= hugePower) return negative ? -0x1p127 : 0x1p127;
  if (power <= tinyPower) return 0;
  const int scale = static_cast<int>(power) - used;
  if (scale < -largestPowerOfTen) raiseFailure(overflowFailure);
  // The digits times or over the power of ten, rounded once. Nothing here
  // overflows or is undefined (the whole number is 1 or more, the magnitude
  // below 10^4932), so the format's own operations serve unchecked.
  const ExtendedFormat whole = ExtendedFormat::fromWhole(digits);
  const int powerMagnitude = scale < 0 ? -scale : scale;
  const ExtendedFormat scaleBy = nearestPowerOfTen(powerMagnitude);
  const ExtendedFormat magnitude = scale == 0  ? whole
                                   : scale > 0 ? whole * scaleBy
                                               : whole / scaleBy;
  return Extended(negative ? -magnitude : magnitude);
}

}  // namespace

Extended powerOfTen(int exponent) { return Extended(nearestPowerOfTen(exponent)); }

Extended numericValue(const Text& text) {
  // The readers stop at the text's terminating NUL as at any other character
  // that ends a number (a NUL inside the text too), so none checks for the
  // end of the text.
  const char* next = text.c_str();
  while (*next == ' ' || *next == '\t' || *next == '\n') ++next;
  if (*next == '&') return radixValue(next + 1);
  return decimalValue(next);
}

std::int16_t roundToWhole(Extended value) {
  const Extended whole(value.value().nearestWhole());
  if (!(whole >= -32768 && whole <= 32767)) raiseFailure(overflowFailure);  // undefined too
  // Exact: a whole number of 16 bits is a single-precision value.
  return static_cast<std::int16_t>(whole.value().toSingle());
}

}  // namespace vexlin
