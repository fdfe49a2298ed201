#include "numbers/extended_format.h"

#include <algorithm>
#include <bit>

#include "base/bit_cast.h"

namespace vexlin {

namespace {

__extension__ using Wide = unsigned __int128;

constexpr int bias = 16383;
constexpr int maxBiased = 0x7fff;
constexpr std::uint64_t integerBit = std::uint64_t{1} << 63;
// The last significand bit of the smallest subnormal stands for 2^-16445.
constexpr int lowestExtendedExponent = 1 - bias - 63;
constexpr int lowestSingleExponent = -149;
constexpr std::uint16_t undefinedSignAndExponent = 0xffff;  // the x87 default undefined value
constexpr std::uint64_t undefinedSignificand = 0xc000000000000000;

int leadingZeros(Wide value) {
  const auto high = static_cast<std::uint64_t>(value >> 64);
  return high != 0 ? std::countl_zero(high)
                   : 64 + std::countl_zero(static_cast<std::uint64_t>(value));
}

enum class Kind { zero, finite, infinite, undefined };

// A value taken apart: a finite one is significand × 2^exponent.
struct Parts {
  Kind kind;
  bool negative;
  int exponent;
  std::uint64_t significand;
};

Parts unpack(SoftExtended value) {
  const bool negative = value.signAndExponent() >> 15;
  const int biased = value.signAndExponent() & maxBiased;
  const std::uint64_t significand = value.significand();
  if (biased == maxBiased) {
    // Without its integer bit (a pseudo-infinity) the unit refuses it.
    return {significand == integerBit ? Kind::infinite : Kind::undefined, negative, 0, 0};
  }
  // An unnormal, a non-zero exponent without the integer bit, is refused too.
  if (biased != 0 && (significand & integerBit) == 0) return {Kind::undefined, negative, 0, 0};
  if (significand == 0) return {Kind::zero, negative, 0, 0};
  // A pseudo-denormal (exponent 0 with the integer bit) counts as exponent 1,
  // as a subnormal does.
  return {Kind::finite, negative, std::max(biased, 1) - bias - 63, significand};
}

SoftExtended zero(bool negative) { return SoftExtended::fromBits(negative ? 0x8000 : 0, 0); }

SoftExtended infinity(bool negative) {
  return SoftExtended::fromBits((negative ? 0x8000 : 0) | maxBiased, integerBit);
}

SoftExtended undefined() {
  return SoftExtended::fromBits(undefinedSignAndExponent, undefinedSignificand);
}

// bits × 2^exponent, plus something below its last bit when `sticky`, rounded
// to nearest with ties to even to `precision` bits whose last bit stands for
// 2^lowestExponent or more: significand × 2^exponent, significand below
// 2^precision, with its top bit set unless the exponent is the lowest.
struct Rounded {
  Wide significand;
  int exponent;
};

Rounded roundBits(Wide bits, int exponent, bool sticky, int precision, int lowestExponent) {
  if (bits == 0) return {0, lowestExponent};
  const int leading = 127 - leadingZeros(bits);
  const int last = std::max(exponent + leading - (precision - 1), lowestExponent);
  const int shift = last - exponent;
  if (shift <= 0) return {bits << -shift, last};
  Wide kept = shift >= 128 ? 0 : bits >> shift;
  // What falls off, against half of the last kept bit.
  bool roundUp;
  if (shift > 128) {
    roundUp = false;
  } else {
    const Wide half = Wide{1} << (shift - 1);
    const Wide rest = shift == 128 ? bits : bits & ((half << 1) - 1);
    roundUp = rest > half || (rest == half && (sticky || (kept & 1) != 0));
  }
  kept += roundUp;
  if (kept >> precision != 0) return {kept >> 1, last + 1};
  return {kept, last};
}

// A finite non-zero value in the extended format, rounded once; too large
// gives an infinity, as the unit does with overflow masked.
SoftExtended pack(bool negative, Wide bits, int exponent, bool sticky) {
  const std::uint16_t sign = negative ? 0x8000 : 0;
  if (bits != 0) {
    // The usual case first: a normal result, rounded at the 64th bit.
    const int zeros = leadingZeros(bits);
    const Wide aligned = bits << zeros;
    int biased = exponent + 127 - zeros + bias;
    if (biased >= 1 && biased < maxBiased) {
      std::uint64_t kept = static_cast<std::uint64_t>(aligned >> 64);
      const auto rest = static_cast<std::uint64_t>(aligned);
      if (rest > integerBit || (rest == integerBit && (sticky || (kept & 1) != 0))) {
        if (++kept == 0) {
          kept = integerBit;
          ++biased;
        }
      }
      if (biased >= maxBiased) return infinity(negative);
      return SoftExtended::fromBits(static_cast<std::uint16_t>(sign | biased), kept);
    }
  }
  const Rounded rounded = roundBits(bits, exponent, sticky, 64, lowestExtendedExponent);
  const auto significand = static_cast<std::uint64_t>(rounded.significand);
  if (significand == 0) return zero(negative);
  const int biased = (significand & integerBit) != 0 ? rounded.exponent + 63 + bias : 0;
  if (biased >= maxBiased) return infinity(negative);
  return SoftExtended::fromBits(static_cast<std::uint16_t>(sign | biased), significand);
}

SoftExtended pack(const Parts& parts) {
  switch (parts.kind) {
    case Kind::zero:
      return zero(parts.negative);
    case Kind::infinite:
      return infinity(parts.negative);
    case Kind::undefined:
      return undefined();
    case Kind::finite:
      break;
  }
  return pack(parts.negative, parts.significand, parts.exponent, false);
}

// An IEEE 754 binary value of `fractionBits` stored fraction bits and
// `exponentBits` exponent bits, widened exactly.
SoftExtended widen(std::uint64_t bits, int fractionBits, int exponentBits) {
  const bool negative = (bits >> (fractionBits + exponentBits)) & 1;
  const int sourceMaxBiased = (1 << exponentBits) - 1;
  const int sourceBias = sourceMaxBiased >> 1;
  const int biased = static_cast<int>(bits >> fractionBits) & sourceMaxBiased;
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << fractionBits) - 1);
  if (biased == sourceMaxBiased) {
    if (fraction == 0) return infinity(negative);
    return SoftExtended::fromBits(static_cast<std::uint16_t>((negative ? 0x8000 : 0) | maxBiased),
                                  undefinedSignificand | fraction << (63 - fractionBits));
  }
  if (biased == 0) {
    if (fraction == 0) return zero(negative);
    return pack(negative, fraction, 1 - sourceBias - fractionBits, false);
  }
  return SoftExtended::fromBits(
      static_cast<std::uint16_t>((negative ? 0x8000 : 0) | (biased - sourceBias + bias)),
      integerBit | fraction << (63 - fractionBits));
}

// Larger finite magnitude first: exponents order them, since only the
// lowest exponent holds values without the integer bit.
bool magnitudeBelow(const Parts& a, const Parts& b) {
  return a.exponent != b.exponent ? a.exponent < b.exponent : a.significand < b.significand;
}

SoftExtended add(Parts a, Parts b) {
  if (a.kind == Kind::undefined || b.kind == Kind::undefined) return undefined();
  if (a.kind == Kind::infinite) {
    return b.kind == Kind::infinite && b.negative != a.negative ? undefined() : pack(a);
  }
  if (b.kind == Kind::infinite) return pack(b);
  // An exact zero sum is +0, unless both terms are -0.
  if (a.kind == Kind::zero && b.kind == Kind::zero) return zero(a.negative && b.negative);
  if (a.kind == Kind::zero) return pack(b);
  if (b.kind == Kind::zero) return pack(a);

  if (magnitudeBelow(a, b)) std::swap(a, b);
  // 63 spare bits below the larger significand keep a difference exact
  // whenever it cancels, and sticky takes the rest of the smaller one.
  const Wide larger = Wide{a.significand} << 63;
  const int distance = a.exponent - b.exponent;
  const Wide smallerBits = Wide{b.significand} << 63;
  const Wide smaller = distance >= 128 ? 0 : smallerBits >> distance;
  const bool sticky = distance >= 128 ? true : (smaller << distance) != smallerBits;
  if (a.negative == b.negative) return pack(a.negative, larger + smaller, a.exponent - 63, sticky);
  // Sticky stands for a little more of the smaller term, so one less with
  // something above it.
  const Wide difference = larger - smaller - (sticky ? 1 : 0);
  if (difference == 0 && !sticky) return zero(false);
  return pack(a.negative, difference, a.exponent - 63, sticky);
}

Parts negated(Parts parts) {
  parts.negative = !parts.negative;
  return parts;
}

// Moves the integer bit to the top, for a subnormal or pseudo-denormal.
Parts normalized(Parts parts) {
  const int shift = std::countl_zero(parts.significand);
  parts.significand <<= shift;
  parts.exponent -= shift;
  return parts;
}

}  // namespace

SoftExtended::SoftExtended(float value)
    : SoftExtended(widen(bitCast<std::uint32_t>(value), 23, 8)) {}

SoftExtended::SoftExtended(double value)
    : SoftExtended(widen(bitCast<std::uint64_t>(value), 52, 11)) {}

SoftExtended::SoftExtended(int value) {
  const std::uint64_t magnitude =
      value < 0 ? -static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  *this = value < 0 ? -fromWhole(magnitude) : fromWhole(magnitude);
}

SoftExtended SoftExtended::fromWhole(std::uint64_t value) {
  return value == 0 ? zero(false) : pack(false, value, 0, false);
}

SoftExtended operator+(SoftExtended a, SoftExtended b) { return add(unpack(a), unpack(b)); }

SoftExtended operator-(SoftExtended a, SoftExtended b) {
  return add(unpack(a), negated(unpack(b)));
}

SoftExtended operator*(SoftExtended a, SoftExtended b) {
  const Parts x = unpack(a);
  const Parts y = unpack(b);
  const bool negative = x.negative != y.negative;
  if (x.kind == Kind::undefined || y.kind == Kind::undefined) return undefined();
  if (x.kind == Kind::infinite || y.kind == Kind::infinite) {
    return x.kind == Kind::zero || y.kind == Kind::zero ? undefined() : infinity(negative);
  }
  if (x.kind == Kind::zero || y.kind == Kind::zero) return zero(negative);
  return pack(negative, Wide{x.significand} * y.significand, x.exponent + y.exponent, false);
}

SoftExtended operator/(SoftExtended a, SoftExtended b) {
  const Parts x = unpack(a);
  const Parts y = unpack(b);
  const bool negative = x.negative != y.negative;
  if (x.kind == Kind::undefined || y.kind == Kind::undefined) return undefined();
  if (x.kind == Kind::infinite) return y.kind == Kind::infinite ? undefined() : infinity(negative);
  if (y.kind == Kind::infinite) return zero(negative);
  if (y.kind == Kind::zero) return x.kind == Kind::zero ? undefined() : infinity(negative);
  if (x.kind == Kind::zero) return zero(negative);

  const Parts dividend = normalized(x);
  const Parts divisor = normalized(y);
  // 64 quotient bits, the dividend shifted one less when it is the larger;
  // the remainder then only tells where the rest lies against one half,
  // which two bits below the quotient keep for any place of rounding.
  const int shift = dividend.significand < divisor.significand ? 64 : 63;
  const Wide numerator = Wide{dividend.significand} << shift;
  const auto quotient = static_cast<std::uint64_t>(numerator / divisor.significand);
  const auto remainder = static_cast<std::uint64_t>(numerator % divisor.significand);
  std::uint64_t rest = 0;
  if (remainder != 0) {
    const std::uint64_t beyondHalf = divisor.significand - remainder;
    rest = remainder < beyondHalf    ? integerBit >> 1
           : remainder == beyondHalf ? integerBit
                                     : 3 * (integerBit >> 1);
  }
  return pack(negative, Wide{quotient} << 64 | rest,
              dividend.exponent - divisor.exponent - shift - 64, false);
}

std::partial_ordering operator<=>(SoftExtended a, SoftExtended b) {
  Parts x = unpack(a);
  Parts y = unpack(b);
  if (x.kind == Kind::undefined || y.kind == Kind::undefined)
    return std::partial_ordering::unordered;
  if (x.kind == Kind::zero && y.kind == Kind::zero) return std::partial_ordering::equivalent;
  // Zeros are neither sign here.
  const bool xNegative = x.negative && x.kind != Kind::zero;
  const bool yNegative = y.negative && y.kind != Kind::zero;
  if (xNegative != yNegative) {
    return xNegative ? std::partial_ordering::less : std::partial_ordering::greater;
  }
  std::strong_ordering magnitude = x.kind <=> y.kind;
  if (magnitude == 0 && x.kind == Kind::finite) {
    x = normalized(x);
    y = normalized(y);
    magnitude =
        x.exponent != y.exponent ? x.exponent <=> y.exponent : x.significand <=> y.significand;
  }
  return xNegative ? 0 <=> magnitude : magnitude;
}

float SoftExtended::toSingle() const {
  const Parts parts = unpack(*this);
  const std::uint32_t sign = parts.negative ? 0x80000000u : 0;
  constexpr std::uint32_t infinityBits = 0x7f800000;
  switch (parts.kind) {
    case Kind::zero:
      return bitCast<float>(sign);
    case Kind::infinite:
      return bitCast<float>(sign | infinityBits);
    case Kind::undefined:
      return bitCast<float>(sign | 0x7fc00000u);
    case Kind::finite:
      break;
  }
  const Rounded rounded =
      roundBits(parts.significand, parts.exponent, false, 24, lowestSingleExponent);
  const auto significand = static_cast<std::uint32_t>(rounded.significand);
  if ((significand >> 23) == 0) return bitCast<float>(sign | significand);  // subnormal or 0
  const int biased = rounded.exponent + 23 + 127;
  if (biased >= 255) return bitCast<float>(sign | infinityBits);
  return bitCast<float>(sign | static_cast<std::uint32_t>(biased) << 23 | (significand & 0x7fffff));
}

SoftExtended SoftExtended::nearestWhole() const {
  const Parts parts = unpack(*this);
  if (parts.kind != Kind::finite) return pack(parts);
  // Rounding to a last bit of 2^0 or more; a fraction rounded away keeps its sign.
  const Rounded rounded = roundBits(parts.significand, parts.exponent, false, 64, 0);
  if (rounded.significand == 0) return zero(parts.negative);
  return pack(parts.negative, rounded.significand, rounded.exponent, false);
}

}  // namespace vexlin
