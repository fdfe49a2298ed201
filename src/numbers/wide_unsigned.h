#pragma once

#include <cstdint>

namespace vexlin {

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
