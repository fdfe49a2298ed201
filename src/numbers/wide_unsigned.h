#pragma once

#include <bit>
#include <compare>
#include <cstdint>

namespace vexlin {

// An unsigned integer of 128 bits in two 64-bit halves, worked with 64-bit
// operations only, so that every compiler and machine has it: the shifted,
// summed and multiplied significands of the extended format.
struct Unsigned128 {
  std::uint64_t high = 0;
  std::uint64_t low = 0;

  constexpr Unsigned128() = default;
  constexpr explicit Unsigned128(std::uint64_t value) : low(value) {}
  constexpr Unsigned128(std::uint64_t highHalf, std::uint64_t lowHalf)
      : high(highHalf), low(lowHalf) {}

  constexpr bool isZero() const { return (high | low) == 0; }

  friend constexpr bool operator==(Unsigned128 a, Unsigned128 b) = default;
  friend constexpr std::strong_ordering operator<=>(Unsigned128 a, Unsigned128 b) {
    return a.high != b.high ? a.high <=> b.high : a.low <=> b.low;
  }
  // Modulo 2^128, as unsigned arithmetic is.
  friend constexpr Unsigned128 operator+(Unsigned128 a, Unsigned128 b) {
    const std::uint64_t low = a.low + b.low;
    return {a.high + b.high + (low < a.low ? 1 : 0), low};
  }
  friend constexpr Unsigned128 operator-(Unsigned128 a, Unsigned128 b) {
    return {a.high - b.high - (a.low < b.low ? 1 : 0), a.low - b.low};
  }
  friend constexpr Unsigned128 operator&(Unsigned128 a, Unsigned128 b) {
    return {a.high & b.high, a.low & b.low};
  }
  friend constexpr Unsigned128 operator|(Unsigned128 a, Unsigned128 b) {
    return {a.high | b.high, a.low | b.low};
  }
  // By 0 to 127 bits. Below 64, the bits that cross halves move in two
  // steps, so that no shift is by 64.
  friend constexpr Unsigned128 operator<<(Unsigned128 a, int bits) {
    if (bits >= 64) return {a.low << (bits - 64), 0};
    return {a.high << bits | (a.low >> 1) >> (63 - bits), a.low << bits};
  }
  friend constexpr Unsigned128 operator>>(Unsigned128 a, int bits) {
    if (bits >= 64) return {0, a.high >> (bits - 64)};
    return {a.high >> bits, a.low >> bits | (a.high << 1) << (63 - bits)};
  }
};

// 0 to 128.
constexpr int leadingZeros(Unsigned128 value) {
  return value.high != 0 ? std::countl_zero(value.high) : 64 + std::countl_zero(value.low);
}

// The whole product, from four products of 32-bit halves.
constexpr Unsigned128 fullProduct(std::uint64_t a, std::uint64_t b) {
  constexpr std::uint64_t lowHalf = 0xffffffff;
  const std::uint64_t lowLow = (a & lowHalf) * (b & lowHalf);
  const std::uint64_t highLow = (a >> 32) * (b & lowHalf);
  const std::uint64_t lowHigh = (a & lowHalf) * (b >> 32);
  const std::uint64_t highHigh = (a >> 32) * (b >> 32);
  // At most (2^32 - 1) × 2^32 + 2 × (2^32 - 1): no carry is lost.
  const std::uint64_t middle = (lowLow >> 32) + (highLow & lowHalf) + lowHigh;
  return {highHigh + (highLow >> 32) + (middle >> 32), middle << 32 | (lowLow & lowHalf)};
}

struct WideQuotient {
  std::uint64_t quotient;
  std::uint64_t remainder;
};

// dividend / divisor where the quotient fits in 64 bits: the dividend's
// high half below the divisor (which is therefore not 0).
WideQuotient divideWide(Unsigned128 dividend, std::uint64_t divisor);

// An unsigned integer of 32-bit limbs, least significant first, with just the
// operations that scale an extended value by a power of ten exactly. The
// largest value met is a 64-bit significand times 5^4967 (the smallest
// subnormal with 16 digits), under 11 600 bits. Everything is constexpr,
// so that tables of powers of ten can be made at compile time.
class WideUnsigned {
 public:
  constexpr explicit WideUnsigned(std::uint64_t value) : size_(2) {
    limbs_[0] = static_cast<std::uint32_t>(value);
    limbs_[1] = static_cast<std::uint32_t>(value >> 32);
    trim();
  }

  constexpr void multiplyByPowerOfFive(int exponent) {
    for (; exponent >= fivePowerChunk; exponent -= fivePowerChunk) multiplyBy(fiveToChunk);
    if (exponent > 0) multiplyBy(fiveTo(exponent));
  }
  // Rounds down.
  constexpr void divideByPowerOfFive(int exponent) {
    for (; exponent >= fivePowerChunk; exponent -= fivePowerChunk) divideBy(fiveToChunk);
    if (exponent > 0) divideBy(fiveTo(exponent));
  }
  constexpr void shiftLeft(int bits) {
    const int whole = bits / 32;
    const int part = bits % 32;
    const int newSize = size_ + whole + 1;
    for (int i = newSize - 1; i >= whole; --i) {
      const int source = i - whole;
      const std::uint32_t high = limb(source);
      const std::uint32_t low = source > 0 ? limbs_[source - 1] : 0;
      limbs_[i] = part == 0 ? high : (high << part) | (low >> (32 - part));
    }
    for (int i = 0; i < whole; ++i) limbs_[i] = 0;
    size_ = newSize;
    trim();
  }
  // Rounds down.
  constexpr void shiftRight(int bits) {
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
      const std::uint32_t high = limb(source + 1);
      limbs_[i] = part == 0 ? low : (low >> part) | (high << (32 - part));
    }
    size_ = newSize;
    trim();
  }

  constexpr int bitWidth() const { return 32 * (size_ - 1) + std::bit_width(limbs_[size_ - 1]); }
  // The 64 bits from bit `lowest` up.
  constexpr std::uint64_t bitsFrom(int lowest) const {
    const int whole = lowest / 32;
    const int part = lowest % 32;
    // Three limbs hold any 64 bits that do not start on a limb boundary.
    const std::uint64_t low = std::uint64_t{limb(whole + 1)} << 32 | limb(whole);
    if (part == 0) return low;
    return low >> part | std::uint64_t{limb(whole + 2)} << (64 - part);
  }
  constexpr bool anyBitBelow(int position) const {
    const int whole = position / 32;
    for (int i = 0; i < whole && i < size_; ++i) {
      if (limbs_[i] != 0) return true;
    }
    const int part = position % 32;
    return part != 0 && (limb(whole) & ((std::uint32_t{1} << part) - 1)) != 0;
  }
  // The value, which the caller knows to fit in 64 bits.
  constexpr std::uint64_t low64() const { return bitsFrom(0); }

 private:
  static constexpr int capacity = 370;
  static constexpr int fivePowerChunk = 13;  // 5^13 is the largest power of five in 32 bits
  static constexpr std::uint32_t fiveToChunk = 1220703125;

  static constexpr std::uint32_t fiveTo(int exponent) {
    std::uint32_t power = 1;
    while (exponent-- > 0) power *= 5;
    return power;
  }

  constexpr void multiplyBy(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (int i = 0; i < size_; ++i) {
      const std::uint64_t product = std::uint64_t{limbs_[i]} * factor + carry;
      limbs_[i] = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) limbs_[size_++] = static_cast<std::uint32_t>(carry);
  }
  constexpr void divideBy(std::uint32_t divisor) {
    std::uint64_t remainder = 0;
    for (int i = size_ - 1; i >= 0; --i) {
      const std::uint64_t part = remainder << 32 | limbs_[i];
      limbs_[i] = static_cast<std::uint32_t>(part / divisor);
      remainder = part % divisor;
    }
    trim();
  }
  constexpr void trim() {
    while (size_ > 1 && limbs_[size_ - 1] == 0) --size_;
  }
  constexpr std::uint32_t limb(int index) const { return index < size_ ? limbs_[index] : 0; }

  // The limbs come last, so that a write past the capacity would leave the
  // object, where the address sanitizer sees it.
  int size_;
  std::uint32_t limbs_[capacity];
};

}  // namespace vexlin
