#include "console/format_number.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "console/console.h"

namespace vexlin {

namespace {

// An unsigned integer of 32-bit limbs, least significant first, with just the
// operations that scale a long double by a power of ten exactly. The largest
// value met is a 64-bit significand times 5^4967 (the smallest subnormal with
// 16 digits), under 11 600 bits.
class WideUnsigned {
 public:
  explicit WideUnsigned(std::uint64_t value) : size_(2) {
    limbs_[0] = static_cast<std::uint32_t>(value);
    limbs_[1] = static_cast<std::uint32_t>(value >> 32);
    trim();
  }

  void multiplyByPowerOfFive(int exponent) {
    for (; exponent >= fivePowerChunk; exponent -= fivePowerChunk) multiplyBy(fiveToChunk);
    if (exponent > 0) multiplyBy(fiveTo(exponent));
  }

  // Rounds down.
  void divideByPowerOfFive(int exponent) {
    for (; exponent >= fivePowerChunk; exponent -= fivePowerChunk) divideBy(fiveToChunk);
    if (exponent > 0) divideBy(fiveTo(exponent));
  }

  void shiftLeft(int bits) {
    const int whole = bits / 32;
    const int part = bits % 32;
    const int newSize = size_ + whole + 1;
    for (int i = newSize - 1; i >= whole; --i) {
      const int source = i - whole;
      const std::uint32_t high = source < size_ ? limbs_[source] : 0;
      const std::uint32_t low = source > 0 ? limbs_[source - 1] : 0;
      limbs_[i] = part == 0 ? high : (high << part) | (low >> (32 - part));
    }
    for (int i = 0; i < whole; ++i) limbs_[i] = 0;
    size_ = newSize;
    trim();
  }

  // Rounds down.
  void shiftRight(int bits) {
    const int whole = bits / 32;
    const int part = bits % 32;
    if (whole >= size_) {
      limbs_[0] = 0;
      size_ = 1;
      return;
    }
    const int newSize = size_ - whole;
    for (int i = 0; i < newSize; ++i) {
      const int source = i + whole;
      const std::uint32_t low = limbs_[source];
      const std::uint32_t high = source + 1 < size_ ? limbs_[source + 1] : 0;
      limbs_[i] = part == 0 ? low : (low >> part) | (high << (32 - part));
    }
    size_ = newSize;
    trim();
  }

  // The value, which the caller knows to fit in 64 bits.
  std::uint64_t low64() const {
    const std::uint64_t high = size_ > 1 ? limbs_[1] : 0;
    return high << 32 | limbs_[0];
  }

 private:
  static constexpr int fivePowerChunk = 13;  // 5^13 is the largest power of five in 32 bits
  static constexpr std::uint32_t fiveToChunk = 1220703125;
  static constexpr int capacity = 370;

  static std::uint32_t fiveTo(int exponent) {
    std::uint32_t power = 1;
    while (exponent-- > 0) power *= 5;
    return power;
  }

  void multiplyBy(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (int i = 0; i < size_; ++i) {
      const std::uint64_t product = std::uint64_t{limbs_[i]} * factor + carry;
      limbs_[i] = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) limbs_[size_++] = static_cast<std::uint32_t>(carry);
  }

  void divideBy(std::uint32_t divisor) {
    std::uint64_t remainder = 0;
    for (int i = size_ - 1; i >= 0; --i) {
      const std::uint64_t part = remainder << 32 | limbs_[i];
      limbs_[i] = static_cast<std::uint32_t>(part / divisor);
      remainder = part % divisor;
    }
    trim();
  }

  void trim() {
    while (size_ > 1 && limbs_[size_ - 1] == 0) --size_;
  }

  // The limbs come last, so that a write past the capacity would leave the
  // object, where the address sanitizer sees it.
  int size_;
  std::uint32_t limbs_[capacity];
};

// A finite non-zero magnitude as an exact binary fraction: significand × 2^exponent,
// the significand odd.
struct BinaryValue {
  std::uint64_t significand;
  int exponent;
};

BinaryValue binaryValue(long double magnitude) {
  // The x86-64 extended format: 64 significand bits, integer bit included,
  // then the sign and a 15-bit exponent biased by 16383.
  std::uint64_t significand;
  std::uint16_t signAndExponent;
  std::memcpy(&significand, &magnitude, sizeof significand);
  std::memcpy(&signAndExponent, reinterpret_cast<const unsigned char*>(&magnitude) + 8,
              sizeof signAndExponent);
  const int biasedExponent = signAndExponent & 0x7fff;
  const int exponent = (biasedExponent == 0 ? 1 : biasedExponent) - 16383 - 63;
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

// floor(power × log10 2), exact for |power| up to 16 500 (checked over that range).
int floorLog10OfPowerOfTwo(int power) {
  return static_cast<int>((std::int64_t{power} * 1292913986) >> 32);
}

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

RoundedDecimal roundToDigits(long double magnitude, int digits) {
  const BinaryValue binary = binaryValue(magnitude);
  const int binaryPower = binary.exponent + std::bit_width(binary.significand) - 1;
  // The first digit stands for 10^estimate or 10^(estimate + 1).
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
  char text[20];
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

Text formatNumber(long double value, int digits) {
  if (!std::isfinite(value)) raiseFailure(overflowFailure);
  if (value == 0) return " 0 ";
  // Sign, at most 16 digits, point, "E-4951", blank.
  char text[32];
  char* out = text;
  *out++ = value < 0 ? '-' : ' ';
  out = writeDigits(out, roundToDigits(std::fabs(value), digits), digits);
  *out++ = ' ';
  return Text(text, out);
}

}  // namespace vexlin
