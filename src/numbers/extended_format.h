#pragma once

#include <cfloat>
#include <compare>
#include <cstdint>

// The machines whose long double is the format itself, under the default
// control word (64-bit precision, to nearest): x86-64, and i386, where
// long double is the x87 unit's own format too.
#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64
#define VEXLIN_HARDWARE_EXTENDED 1
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#endif

namespace vexlin {

// The bit layout of the format, the same for both implementations below and
// for every module that looks inside a value: a 16-bit field holding the
// sign bit above a 15-bit biased exponent, then a 64-bit significand whose
// top bit is the integer bit.
namespace extended_layout {

inline constexpr std::uint16_t signBit = 0x8000;
inline constexpr int maxBiasedExponent = 0x7fff;  // infinities and undefined values
inline constexpr int exponentBias = 16383;
inline constexpr int significandBits = 64;
inline constexpr std::uint64_t integerBit = std::uint64_t{1} << (significandBits - 1);

constexpr bool isNegative(std::uint16_t signAndExponent) {
  return (signAndExponent & signBit) != 0;
}
constexpr int biasedExponent(std::uint16_t signAndExponent) {
  return signAndExponent & maxBiasedExponent;
}
constexpr std::uint16_t signAndExponent(bool negative, int biasedExponent) {
  return static_cast<std::uint16_t>((negative ? signBit : 0) | biasedExponent);
}
// The power of two that the last significand bit of a finite value stands
// for. Biased exponent 0 stands for 1 as well: subnormals and
// pseudo-denormals share the smallest normal's scale.
constexpr int lastBitExponent(int biasedExponent) {
  return (biasedExponent == 0 ? 1 : biasedExponent) - exponentBias - (significandBits - 1);
}
inline constexpr int lowestLastBitExponent = lastBitExponent(0);  // 2^-16445
// The power of two of the integer bit of the largest finite value.
inline constexpr int highestExponent = maxBiasedExponent - 1 - exponentBias;

// What an encoding stands for, as the x87 unit reads it: the unit refuses
// a significand without its integer bit above the lowest exponent
// (unnormals, pseudo-infinities, pseudo-NaNs), so those are undefined too.
// Finite takes in subnormals and pseudo-denormals.
enum class Kind { zero, finite, infinite, undefined };
constexpr Kind kindOf(std::uint16_t signAndExponent, std::uint64_t significand) {
  const int biased = biasedExponent(signAndExponent);
  if (biased == maxBiasedExponent) {
    return significand == integerBit ? Kind::infinite : Kind::undefined;
  }
  if (biased != 0 && (significand & integerBit) == 0) return Kind::undefined;
  return significand == 0 ? Kind::zero : Kind::finite;
}

// Rounding to nearest, ties to even, the one rule of every operation:
// whether the kept bits go up by one, from where the bits that fall off lie
// against half of the last kept bit, whether anything lies below even
// those (`sticky`), and whether the last kept bit is set.
constexpr bool roundsUp(std::strong_ordering droppedAgainstHalf, bool sticky, bool lastKeptBitSet) {
  return droppedAgainstHalf > 0 || (droppedAgainstHalf == 0 && (sticky || lastKeptBitSet));
}

}  // namespace extended_layout

// The IEEE 754 single-precision layout that values are stored in: the sign
// bit above an 8-bit biased exponent and 23 stored fraction bits, whose
// integer bit is implied above the lowest exponent.
namespace single_layout {

inline constexpr int fractionBits = 23;
inline constexpr int exponentBits = 8;
inline constexpr int significandBits = fractionBits + 1;
inline constexpr std::uint32_t signBit = std::uint32_t{1} << (fractionBits + exponentBits);
inline constexpr std::uint32_t integerBit = std::uint32_t{1} << fractionBits;
inline constexpr std::uint32_t fractionMask = integerBit - 1;
// Infinities and undefined values.
inline constexpr int maxBiasedExponent = (1 << exponentBits) - 1;
inline constexpr int exponentBias = maxBiasedExponent >> 1;

constexpr bool isNegative(std::uint32_t bits) { return (bits & signBit) != 0; }
constexpr int biasedExponent(std::uint32_t bits) {
  return static_cast<int>(bits >> fractionBits) & maxBiasedExponent;
}
constexpr std::uint32_t fraction(std::uint32_t bits) { return bits & fractionMask; }
// As in the extended layout, biased exponent 0 has the smallest normal's scale.
constexpr int lastBitExponent(int biasedExponent) {
  return (biasedExponent == 0 ? 1 : biasedExponent) - exponentBias - fractionBits;
}
inline constexpr int lowestLastBitExponent = lastBitExponent(0);  // 2^-149
// The bits of a single: the biased exponent 0 for zeros and subnormals,
// maxBiasedExponent for infinities (fraction 0) and undefined values.
constexpr std::uint32_t pack(bool negative, int biasedExponent, std::uint32_t fraction) {
  return (negative ? signBit : 0) | static_cast<std::uint32_t>(biasedExponent) << fractionBits |
         fraction;
}

}  // namespace single_layout

// The x86 80-bit extended format worked out in software, bit for bit what
// the x87 unit gives under its default control word: a 64-bit significand
// with an explicit integer bit, a 15-bit exponent biased by 16383, gradual
// underflow, every operation rounded once to nearest with ties to even.
// Operations give infinities and undefined values as the hardware does;
// telling failures from them is the number model's business. The payload of
// an undefined value is not kept: any such value is a failure.
class SoftExtended {
 public:
  constexpr SoftExtended() = default;
  SoftExtended(float value);                           // exact
  SoftExtended(double value);                          // exact
  SoftExtended(int value);                             // exact
  static SoftExtended fromWhole(std::uint64_t value);  // exact
  static constexpr SoftExtended fromBits(std::uint16_t signAndExponent, std::uint64_t significand) {
    SoftExtended value;
    value.signAndExponent_ = signAndExponent;
    value.significand_ = significand;
    return value;
  }

  constexpr std::uint16_t signAndExponent() const { return signAndExponent_; }
  constexpr std::uint64_t significand() const { return significand_; }
  constexpr extended_layout::Kind kind() const {
    return extended_layout::kindOf(signAndExponent_, significand_);
  }
  constexpr bool isUndefined() const { return kind() == extended_layout::Kind::undefined; }
  constexpr bool isInfinite() const { return kind() == extended_layout::Kind::infinite; }
  constexpr bool isZero() const { return kind() == extended_layout::Kind::zero; }
  constexpr bool isFinite() const { return !isUndefined() && !isInfinite(); }

  friend SoftExtended operator+(SoftExtended a, SoftExtended b);
  friend SoftExtended operator-(SoftExtended a, SoftExtended b);
  friend SoftExtended operator*(SoftExtended a, SoftExtended b);
  friend SoftExtended operator/(SoftExtended a, SoftExtended b);
  friend constexpr SoftExtended operator-(SoftExtended a) {
    return fromBits(a.signAndExponent_ ^ extended_layout::signBit, a.significand_);
  }
  friend constexpr SoftExtended abs(SoftExtended a) {
    return fromBits(a.signAndExponent_ & ~extended_layout::signBit, a.significand_);
  }
  friend std::partial_ordering operator<=>(SoftExtended a, SoftExtended b);
  friend bool operator==(SoftExtended a, SoftExtended b) { return (a <=> b) == 0; }

  // Single precision, rounded once, subnormal results included.
  float toSingle() const;
  // The nearest whole number, ties to even, in the same format.
  SoftExtended nearestWhole() const;

 private:
  std::uint16_t signAndExponent_ = 0;
  std::uint64_t significand_ = 0;
};

#ifdef VEXLIN_HARDWARE_EXTENDED

// The same format as the x87 unit's long double, with the same interface.
class HardwareExtended {
 public:
  constexpr HardwareExtended() = default;
  constexpr HardwareExtended(float value) : value_(value) {}
  constexpr HardwareExtended(double value) : value_(value) {}
  constexpr HardwareExtended(int value) : value_(value) {}
  static constexpr HardwareExtended fromWhole(std::uint64_t value) {
    return HardwareExtended(static_cast<long double>(value));
  }
  // Byte by byte, so that tables of values can be made at compile time:
  // the significand's bytes, then the sign and exponent's, least
  // significant first.
  static constexpr HardwareExtended fromBits(std::uint16_t signAndExponent,
                                             std::uint64_t significand) {
    std::array<unsigned char, sizeof(long double)> bytes{};
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(significand >> (8 * i));
    bytes[8] = static_cast<unsigned char>(signAndExponent);
    bytes[9] = static_cast<unsigned char>(signAndExponent >> 8);
    return HardwareExtended(std::bit_cast<long double>(bytes));
  }

  std::uint16_t signAndExponent() const {
    std::uint16_t bits;
    std::memcpy(&bits, reinterpret_cast<const unsigned char*>(&value_) + sizeof(std::uint64_t),
                sizeof bits);
    return bits;
  }
  std::uint64_t significand() const {
    std::uint64_t bits;
    std::memcpy(&bits, &value_, sizeof bits);
    return bits;
  }
  bool isUndefined() const { return std::isnan(value_); }
  bool isInfinite() const { return std::isinf(value_); }
  // One comparison, where asking isUndefined and isInfinite takes two.
  bool isFinite() const { return std::isfinite(value_); }
  bool isZero() const { return value_ == 0; }

  friend HardwareExtended operator+(HardwareExtended a, HardwareExtended b) {
    return HardwareExtended(a.value_ + b.value_);
  }
  friend HardwareExtended operator-(HardwareExtended a, HardwareExtended b) {
    return HardwareExtended(a.value_ - b.value_);
  }
  friend HardwareExtended operator*(HardwareExtended a, HardwareExtended b) {
    return HardwareExtended(a.value_ * b.value_);
  }
  friend HardwareExtended operator/(HardwareExtended a, HardwareExtended b) {
    return HardwareExtended(a.value_ / b.value_);
  }
  friend constexpr HardwareExtended operator-(HardwareExtended a) {
    return HardwareExtended(-a.value_);
  }
  friend HardwareExtended abs(HardwareExtended a) { return HardwareExtended(std::fabs(a.value_)); }
  friend constexpr std::partial_ordering operator<=>(HardwareExtended a, HardwareExtended b) {
    return a.value_ <=> b.value_;
  }
  friend constexpr bool operator==(HardwareExtended a, HardwareExtended b) {
    return a.value_ == b.value_;
  }

  // On i386, where float expressions are evaluated in the x87 registers'
  // precision (FLT_EVAL_METHOD 2) and GCC's C++ front end does not promise
  // to round a conversion, the value is stored and read back: the store is
  // what rounds. On x86-64 the conversion itself is that store.
  float toSingle() const {
#ifdef __i386__
    const volatile float single = static_cast<float>(value_);
    return single;
#else
    return static_cast<float>(value_);
#endif
  }
  // The default rounding mode is to nearest, ties to even.
  HardwareExtended nearestWhole() const { return HardwareExtended(std::nearbyint(value_)); }

 private:
  constexpr explicit HardwareExtended(long double value) : value_(value) {}
  long double value_ = 0;
};

#endif

// The format that the number model works in: the hardware's where it has
// it, unless the build asks for the software one. On i386 too: there the
// software format works its 64-bit words as pairs of 32-bit ones, 4.5 to 13
// times as slow per operation as the x87 unit, which gives the same bits.
#if defined(VEXLIN_HARDWARE_EXTENDED) && !defined(VEXLIN_SOFT_EXTENDED)
using ExtendedFormat = HardwareExtended;
#else
using ExtendedFormat = SoftExtended;
#endif

}  // namespace vexlin
