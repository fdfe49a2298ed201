#include "numbers/wide_unsigned.h"

#include <bit>

namespace vexlin {

namespace {

constexpr int fivePowerChunk = 13;  // 5^13 is the largest power of five in 32 bits
constexpr std::uint32_t fiveToChunk = 1220703125;

std::uint32_t fiveTo(int exponent) {
  std::uint32_t power = 1;
  while (exponent-- > 0) power *= 5;
  return power;
}

}  // namespace

WideQuotient divideWide(Unsigned128 dividend, std::uint64_t divisor) {
  // Long division in base 2^32 with a normalized divisor, two quotient
  // digits, each estimated from the top digits and corrected at most twice
  // (Knuth's algorithm D, as Hacker's Delight writes it for 128 by 64 bits).
  constexpr std::uint64_t digitBase = std::uint64_t{1} << 32;
  const int shift = std::countl_zero(divisor);
  const std::uint64_t normalized = divisor << shift;
  const std::uint64_t divisorHigh = normalized >> 32;
  const std::uint64_t divisorLow = normalized & (digitBase - 1);
  const Unsigned128 shifted = dividend << shift;
  const std::uint64_t top = shifted.high;
  const std::uint64_t nextDigit = shifted.low >> 32;
  const std::uint64_t lastDigit = shifted.low & (digitBase - 1);

  // One quotient digit of (remainder × 2^32 + digit) / normalized, where
  // the remainder is below the divisor.
  auto quotientDigit = [&](std::uint64_t remainder, std::uint64_t digit) {
    std::uint64_t estimate = remainder / divisorHigh;
    std::uint64_t estimateRest = remainder - estimate * divisorHigh;
    while (estimate >= digitBase || estimate * divisorLow > (estimateRest << 32 | digit)) {
      --estimate;
      estimateRest += divisorHigh;
      if (estimateRest >= digitBase) break;
    }
    return estimate;
  };
  const std::uint64_t quotientHigh = quotientDigit(top, nextDigit);
  const std::uint64_t middle = (top << 32 | nextDigit) - quotientHigh * normalized;
  const std::uint64_t quotientLow = quotientDigit(middle, lastDigit);
  const std::uint64_t remainder = (middle << 32 | lastDigit) - quotientLow * normalized;
  return {quotientHigh << 32 | quotientLow, remainder >> shift};
}

WideUnsigned::WideUnsigned(std::uint64_t value) : size_(2) {
  limbs_[0] = static_cast<std::uint32_t>(value);
  limbs_[1] = static_cast<std::uint32_t>(value >> 32);
  trim();
}

void WideUnsigned::multiplyByPowerOfFive(int exponent) {
  for (; exponent >= fivePowerChunk; exponent -= fivePowerChunk) multiplyBy(fiveToChunk);
  if (exponent > 0) multiplyBy(fiveTo(exponent));
}

void WideUnsigned::divideByPowerOfFive(int exponent) {
  for (; exponent >= fivePowerChunk; exponent -= fivePowerChunk) divideBy(fiveToChunk);
  if (exponent > 0) divideBy(fiveTo(exponent));
}

void WideUnsigned::shiftLeft(int bits) {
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

void WideUnsigned::shiftRight(int bits) {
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

int WideUnsigned::bitWidth() const { return 32 * (size_ - 1) + std::bit_width(limbs_[size_ - 1]); }

std::uint64_t WideUnsigned::bitsFrom(int lowest) const {
  const int whole = lowest / 32;
  const int part = lowest % 32;
  // Three limbs hold any 64 bits that do not start on a limb boundary.
  const std::uint64_t low = std::uint64_t{limb(whole + 1)} << 32 | limb(whole);
  if (part == 0) return low;
  return low >> part | std::uint64_t{limb(whole + 2)} << (64 - part);
}

bool WideUnsigned::anyBitBelow(int position) const {
  const int whole = position / 32;
  for (int i = 0; i < whole && i < size_; ++i) {
    if (limbs_[i] != 0) return true;
  }
  const int part = position % 32;
  return part != 0 && (limb(whole) & ((std::uint32_t{1} << part) - 1)) != 0;
}

void WideUnsigned::multiplyBy(std::uint32_t factor) {
  std::uint64_t carry = 0;
  for (int i = 0; i < size_; ++i) {
    const std::uint64_t product = std::uint64_t{limbs_[i]} * factor + carry;
    limbs_[i] = static_cast<std::uint32_t>(product);
    carry = product >> 32;
  }
  if (carry != 0) limbs_[size_++] = static_cast<std::uint32_t>(carry);
}

void WideUnsigned::divideBy(std::uint32_t divisor) {
  std::uint64_t remainder = 0;
  for (int i = size_ - 1; i >= 0; --i) {
    const std::uint64_t part = remainder << 32 | limbs_[i];
    limbs_[i] = static_cast<std::uint32_t>(part / divisor);
    remainder = part % divisor;
  }
  trim();
}

void WideUnsigned::trim() {
  while (size_ > 1 && limbs_[size_ - 1] == 0) --size_;
}

}  // namespace vexlin
