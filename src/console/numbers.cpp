#include "console/numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace vexlin {

namespace {

// The x87 unit has already rounded the result; only its kind is checked.
Extended checkedResult(long double result, Extended a, Extended b, int invalidFailure) {
  if (std::isnan(result)) raiseFailure(invalidFailure);
  if (std::isinf(result) && std::isfinite(a.value()) && std::isfinite(b.value())) {
    raiseFailure(overflowFailure);
  }
  return result;
}

}  // namespace

Extended operator+(Extended a, Extended b) {
  return checkedResult(a.value() + b.value(), a, b, illegalFunctionCall);
}

Extended operator-(Extended a, Extended b) {
  return checkedResult(a.value() - b.value(), a, b, illegalFunctionCall);
}

Extended operator*(Extended a, Extended b) {
  return checkedResult(a.value() * b.value(), a, b, illegalFunctionCall);
}

Extended operator/(Extended a, Extended b) {
  if (b.value() == 0) raiseFailure(divisionByZero);
  return checkedResult(a.value() / b.value(), a, b, divisionByZero);
}

float storeSingle(Extended value) {
  if (!std::isfinite(value.value())) raiseFailure(overflowFailure);
  // One rounding, straight from the extended format to single precision.
  const float stored = static_cast<float>(value.value());
  if (std::isinf(stored)) raiseFailure(overflowFailure);
  return stored;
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

// 0 to 35 for a digit or letter, -1 otherwise.
int digitValue(char c) {
  if (isDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The correctly rounded extended value of 10^exponent, 0 <= exponent <= 4932.
long double powerOfTen(int exponent) {
  char text[16];
  std::snprintf(text, sizeof text, "1e%d", exponent);
  return std::strtold(text, nullptr);
}

// "&H1F", "&B101", "&O17", "&17": 16 bits read as a signed whole number.
long double radixValue(const Text& text, std::size_t at) {
  int base = 8;
  if (at < text.size()) {
    switch (text[at]) {
      case 'H':
      case 'h':
        base = 16;
        ++at;
        break;
      case 'B':
      case 'b':
        base = 2;
        ++at;
        break;
      case 'O':
      case 'o':
      case 'Q':
      case 'q':
        ++at;
        break;
      default:  // the first octal digit, or no digit at all
        break;
    }
  }
  constexpr std::uint32_t beyond16Bits = 0x10000;
  std::uint32_t value = 0;
  bool anyDigit = false;
  for (; at < text.size(); ++at) {
    const int digit = digitValue(text[at]);
    if (digit < 0 || digit >= base) break;
    anyDigit = true;
    value = std::min(value * base + digit, beyond16Bits);
  }
  if (!anyDigit || value == beyond16Bits) return 0;
  return static_cast<std::int16_t>(value);
}

long double decimalValue(const Text& text, std::size_t at) {
  const std::size_t end = text.size();
  bool negative = false;
  if (at < end && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';

  // The value reads 0.ddd × 10^power; `digits` holds the first significant
  // digits, `used` of them.
  std::uint64_t digits = 0;
  int used = 0;
  std::int64_t power = 0;
  bool anyDigit = false;
  bool significant = false;
  bool afterPoint = false;
  for (; at < end; ++at) {
    const char c = text[at];
    if (c == '.' && !afterPoint) {
      afterPoint = true;
      continue;
    }
    if (!isDigit(c)) break;
    anyDigit = true;
    significant = significant || c != '0';
    if (!significant) {
      if (afterPoint) --power;
      continue;
    }
    if (!afterPoint) ++power;
    if (used < significantDigits) {
      digits = digits * 10 + (c - '0');
      ++used;
    }
  }
  if (!anyDigit || !significant) return 0;

  if (at < end && (text[at] == 'E' || text[at] == 'e' || text[at] == 'D' || text[at] == 'd')) {
    ++at;
    bool negativeExponent = false;
    if (at < end && (text[at] == '+' || text[at] == '-')) negativeExponent = text[at++] == '-';
    int exponent = 0;
    for (; at < end && isDigit(text[at]); ++at) {
      exponent = std::min(exponent * 10 + (text[at] - '0'), largestExponent);
    }
    power += negativeExponent ? -exponent : exponent;
  }

  const long double sign = negative ? -1.0L : 1.0L;
  if (power >= hugePower) return sign * 0x1p127L;
  if (power <= tinyPower) return 0;
  const int scale = static_cast<int>(power) - used;
  if (scale < -largestPowerOfTen) raiseFailure(overflowFailure);
  const long double magnitude =
      scale >= 0 ? digits * powerOfTen(scale) : digits / powerOfTen(-scale);
  return sign * magnitude;
}

}  // namespace

long double numericValue(const Text& text) {
  const std::size_t start = text.find_first_not_of(" \t\n");
  if (start == Text::npos) return 0;
  if (text[start] == '&') return radixValue(text, start + 1);
  return decimalValue(text, start);
}

std::int16_t roundToWhole(long double value) {
  // The default rounding mode is to nearest, ties to even.
  const long double whole = std::nearbyint(value);
  if (!(whole >= -32768 && whole <= 32767)) raiseFailure(overflowFailure);  // NaN too
  return static_cast<std::int16_t>(whole);
}

}  // namespace vexlin
