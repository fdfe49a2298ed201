#include "numbers/extended_format.h"

#include <algorithm>
#include <bit>

#include "base/bit_cast.h"
#include "numbers/wide_unsigned.h"

namespace vexlin {

namespace {

using extended_layout::integerBit;
using extended_layout::Kind;
using extended_layout::maxBiasedExponent;
using extended_layout::roundsUp;
using extended_layout::signAndExponent;

// The x87 unit's default undefined value: negative, quiet, no payload.
constexpr std::uint16_t undefinedSignAndExponent = signAndExponent(true, maxBiasedExponent);
constexpr std::uint64_t undefinedSignificand = integerBit | integerBit >> 1;

// A value taken apart: a finite one is significand × 2^exponent.
struct Parts {
  Kind kind;
  bool negative;
  int exponent;
  std::uint64_t significand;
};

Parts unpack(SoftExtended value) {
  const bool negative = extended_layout::isNegative(value.signAndExponent());
  const Kind kind = value.kind();
  if (kind != Kind::finite) return {kind, negative, 0, 0};
  const int biased = extended_layout::biasedExponent(value.signAndExponent());
  return {kind, negative, extended_layout::lastBitExponent(biased), value.significand()};
}

SoftExtended zero(bool negative) { return SoftExtended::fromBits(signAndExponent(negative, 0), 0); }

SoftExtended infinity(bool negative) {
  return SoftExtended::fromBits(signAndExponent(negative, maxBiasedExponent), integerBit);
}

SoftExtended undefined() {
  return SoftExtended::fromBits(undefinedSignAndExponent, undefinedSignificand);
}

// bits × 2^exponent, plus something below its last bit when `sticky`, rounded
// to nearest with ties to even to `precision` bits whose last bit stands for
// 2^lowestExponent or more: significand × 2^exponent, significand below
// 2^precision, with its top bit set unless the exponent is the lowest.
struct Rounded {
  Unsigned128 significand;
  int exponent;
};

Rounded roundBits(Unsigned128 bits, int exponent, bool sticky, int precision, int lowestExponent) {
  if (bits.isZero()) return {bits, lowestExponent};
  const int leading = 127 - leadingZeros(bits);
  const int last = std::max(exponent + leading - (precision - 1), lowestExponent);
  const int shift = last - exponent;
  if (shift <= 0) return {bits << -shift, last};
  Unsigned128 kept = shift >= 128 ? Unsigned128{} : bits >> shift;
  // What falls off, against half of the last kept bit.
  bool roundUp;
  if (shift > 128) {
    roundUp = false;
  } else {
    const Unsigned128 half = Unsigned128{1} << (shift - 1);
    const Unsigned128 rest = shift == 128 ? bits : bits & ((half << 1) - Unsigned128{1});
    roundUp = roundsUp(rest <=> half, sticky, (kept.low & 1) != 0);
  }
  if (roundUp) kept = kept + Unsigned128{1};
  if (!(kept >> precision).isZero()) return {kept >> 1, last + 1};
  return {kept, last};
}

// A finite non-zero value in the extended format, rounded once; too large
// gives an infinity, as the unit does with overflow masked.
SoftExtended pack(bool negative, Unsigned128 bits, int exponent, bool sticky) {
  if (!bits.isZero()) {
    // The usual case first: a normal result, rounded at the 64th bit.
    const int zeros = leadingZeros(bits);
    const Unsigned128 aligned = bits << zeros;
    int biased = exponent + 127 - zeros + extended_layout::exponentBias;
    if (biased >= 1 && biased < maxBiasedExponent) {
      std::uint64_t kept = aligned.high;
      const std::uint64_t rest = aligned.low;
      if (roundsUp(rest <=> integerBit, sticky, (kept & 1) != 0) && ++kept == 0) {
        kept = integerBit;
        ++biased;
      }
      if (biased >= maxBiasedExponent) return infinity(negative);
      return SoftExtended::fromBits(signAndExponent(negative, biased), kept);
    }
  }
  const Rounded rounded = roundBits(bits, exponent, sticky, extended_layout::significandBits,
                                    extended_layout::lowestLastBitExponent);
  const std::uint64_t significand = rounded.significand.low;
  if (significand == 0) return zero(negative);
  const int biased = (significand & integerBit) != 0
                         ? rounded.exponent + (extended_layout::significandBits - 1) +
                               extended_layout::exponentBias
                         : 0;
  if (biased >= maxBiasedExponent) return infinity(negative);
  return SoftExtended::fromBits(signAndExponent(negative, biased), significand);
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
  return pack(parts.negative, Unsigned128{parts.significand}, parts.exponent, false);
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
    return SoftExtended::fromBits(signAndExponent(negative, maxBiasedExponent),
                                  undefinedSignificand | fraction << (63 - fractionBits));
  }
  if (biased == 0) {
    if (fraction == 0) return zero(negative);
    return pack(negative, Unsigned128{fraction}, 1 - sourceBias - fractionBits, false);
  }
  return SoftExtended::fromBits(
      signAndExponent(negative, biased - sourceBias + extended_layout::exponentBias),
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
  const Unsigned128 larger = Unsigned128{a.significand} << 63;
  const int distance = a.exponent - b.exponent;
  const Unsigned128 smallerBits = Unsigned128{b.significand} << 63;
  const Unsigned128 smaller = distance >= 128 ? Unsigned128{} : smallerBits >> distance;
  const bool sticky = distance >= 128 ? true : (smaller << distance) != smallerBits;
  if (a.negative == b.negative) return pack(a.negative, larger + smaller, a.exponent - 63, sticky);
  // Sticky stands for a little more of the smaller term, so one less with
  // something above it.
  const Unsigned128 difference = larger - smaller - Unsigned128{sticky ? 1u : 0u};
  if (difference.isZero() && !sticky) return zero(false);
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
    : SoftExtended(widen(bitCast<std::uint32_t>(value), single_layout::fractionBits,
                         single_layout::exponentBits)) {}

SoftExtended::SoftExtended(double value)
    : SoftExtended(widen(bitCast<std::uint64_t>(value), 52, 11)) {}

SoftExtended::SoftExtended(int value) {
  const std::uint64_t magnitude =
      value < 0 ? -static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  *this = value < 0 ? -fromWhole(magnitude) : fromWhole(magnitude);
}

SoftExtended SoftExtended::fromWhole(std::uint64_t value) {
  return value == 0 ? zero(false) : pack(false, Unsigned128{value}, 0, false);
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
  return pack(negative, fullProduct(x.significand, y.significand), x.exponent + y.exponent, false);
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
  const WideQuotient division =
      divideWide(Unsigned128{dividend.significand} << shift, divisor.significand);
  const std::uint64_t remainder = division.remainder;
  std::uint64_t rest = 0;
  if (remainder != 0) {
    const std::uint64_t beyondHalf = divisor.significand - remainder;
    rest = remainder < beyondHalf    ? integerBit >> 1
           : remainder == beyondHalf ? integerBit
                                     : 3 * (integerBit >> 1);
  }
  return pack(negative, Unsigned128{division.quotient, rest},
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
  using single_layout::fractionMask;
  using single_layout::maxBiasedExponent;
  const Parts parts = unpack(*this);
  const auto single = [negative = parts.negative](int biased, std::uint32_t fraction) {
    return bitCast<float>(single_layout::pack(negative, biased, fraction));
  };
  switch (parts.kind) {
    case Kind::zero:
      return single(0, 0);
    case Kind::infinite:
      return single(maxBiasedExponent, 0);
    case Kind::undefined:
      return single(maxBiasedExponent, single_layout::integerBit >> 1);
    case Kind::finite:
      break;
  }
  // The usual case first: a normal extended value whose single is normal
  // too, rounded at its 24th bit with 64-bit arithmetic.
  constexpr int droppedBits = extended_layout::significandBits - single_layout::significandBits;
  const int singleBiased =
      parts.exponent + extended_layout::significandBits - 1 + single_layout::exponentBias;
  if ((parts.significand & integerBit) != 0 && singleBiased >= 1 &&
      singleBiased < maxBiasedExponent) {
    std::uint64_t kept = parts.significand >> droppedBits;
    const std::uint64_t rest = parts.significand & ((std::uint64_t{1} << droppedBits) - 1);
    int biased = singleBiased;
    if (roundsUp(rest <=> std::uint64_t{1} << (droppedBits - 1), false, (kept & 1) != 0) &&
        ++kept >> single_layout::significandBits != 0) {
      kept >>= 1;
      ++biased;
    }
    if (biased >= maxBiasedExponent) return single(maxBiasedExponent, 0);
    return single(biased, static_cast<std::uint32_t>(kept) & fractionMask);
  }
  const Rounded rounded =
      roundBits(Unsigned128{parts.significand}, parts.exponent, false,
                single_layout::significandBits, single_layout::lowestLastBitExponent);
  const auto significand = static_cast<std::uint32_t>(rounded.significand.low);
  // Subnormal or 0: no integer bit.
  if ((significand & single_layout::integerBit) == 0) return single(0, significand);
  const int biased = rounded.exponent + single_layout::fractionBits + single_layout::exponentBias;
  if (biased >= maxBiasedExponent) return single(maxBiasedExponent, 0);
  return single(biased, significand & fractionMask);
}

SoftExtended SoftExtended::nearestWhole() const {
  const Parts parts = unpack(*this);
  if (parts.kind != Kind::finite) return pack(parts);
  // Rounding to a last bit of 2^0 or more; a fraction rounded away keeps its sign.
  const Rounded rounded = roundBits(Unsigned128{parts.significand}, parts.exponent, false,
                                    extended_layout::significandBits, 0);
  if (rounded.significand.isZero()) return zero(parts.negative);
  return pack(parts.negative, rounded.significand, rounded.exponent, false);
}

}  // namespace vexlin
