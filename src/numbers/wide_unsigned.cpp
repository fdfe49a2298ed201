#include "numbers/wide_unsigned.h"

#include <bit>

namespace vexlin {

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

}  // namespace vexlin
