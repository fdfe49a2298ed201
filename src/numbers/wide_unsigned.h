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
// subnormal with 16 digits), under 11 600 bits.
class WideUnsigned {
 public:
  explicit WideUnsigned(std::uint64_t value);

  void multiplyByPowerOfFive(int exponent);
  void divideByPowerOfFive(int exponent);  // rounds down
  void shiftLeft(int bits);
  void shiftRight(int bits);  // rounds down

  int bitWidth() const;
  // The 64 bits from bit `lowest` up.
  std::uint64_t bitsFrom(int lowest) const;
  bool anyBitBelow(int position) const;
  // The value, which the caller knows to fit in 64 bits.
  std::uint64_t low64() const { return bitsFrom(0); }

 private:
  static constexpr int capacity = 370;

  void multiplyBy(std::uint32_t factor);
  void divideBy(std::uint32_t divisor);
  void trim();
  std::uint32_t limb(int index) const { return index < size_ ? limbs_[index] : 0; }

  // The limbs come last, so that a write past the capacity would leave the
  // object, where the address sanitizer sees it.
  int size_;
  std::uint32_t limbs_[capacity];
};

}  // namespace vexlin
