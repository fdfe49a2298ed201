#pragma once

#include <cfloat>
#include <compare>
#include <cstdint>

// The machines whose long double is the format itself, under the default
// control word.
#if defined(__x86_64__) && LDBL_MANT_DIG == 64
#define VEXLIN_HARDWARE_EXTENDED 1
#include <bit>
#include <cmath>
#include <cstring>
#endif

namespace vexlin {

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
  // The unit refuses a significand without its integer bit above the lowest
  // exponent (unnormals, pseudo-infinities): undefined too.
  constexpr bool isUndefined() const {
    const int biased = signAndExponent_ & 0x7fff;
    if (biased == 0x7fff) return significand_ != integerBit;
    return biased != 0 && (significand_ & integerBit) == 0;
  }
  constexpr bool isInfinite() const {
    return (signAndExponent_ & 0x7fff) == 0x7fff && significand_ == integerBit;
  }
  constexpr bool isZero() const { return (signAndExponent_ & 0x7fff) == 0 && significand_ == 0; }

  friend SoftExtended operator+(SoftExtended a, SoftExtended b);
  friend SoftExtended operator-(SoftExtended a, SoftExtended b);
  friend SoftExtended operator*(SoftExtended a, SoftExtended b);
  friend SoftExtended operator/(SoftExtended a, SoftExtended b);
  friend constexpr SoftExtended operator-(SoftExtended a) {
    return fromBits(a.signAndExponent_ ^ 0x8000, a.significand_);
  }
  friend constexpr SoftExtended abs(SoftExtended a) {
    return fromBits(a.signAndExponent_ & 0x7fff, a.significand_);
  }
  friend std::partial_ordering operator<=>(SoftExtended a, SoftExtended b);
  friend bool operator==(SoftExtended a, SoftExtended b) { return (a <=> b) == 0; }

  // Single precision, rounded once, subnormal results included.
  float toSingle() const;
  // The nearest whole number, ties to even, in the same format.
  SoftExtended nearestWhole() const;

 private:
  static constexpr std::uint64_t integerBit = std::uint64_t{1} << 63;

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
  static HardwareExtended fromBits(std::uint16_t signAndExponent, std::uint64_t significand) {
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &significand, sizeof significand);
    std::memcpy(bytes + sizeof significand, &signAndExponent, sizeof signAndExponent);
    return HardwareExtended(std::bit_cast<long double>(bytes));
  }

  std::uint16_t signAndExponent() const {
    std::uint16_t bits;
    std::memcpy(&bits, reinterpret_cast<const unsigned char*>(&value_) + 8, sizeof bits);
    return bits;
  }
  std::uint64_t significand() const {
    std::uint64_t bits;
    std::memcpy(&bits, &value_, sizeof bits);
    return bits;
  }
  bool isUndefined() const { return std::isnan(value_); }
  bool isInfinite() const { return std::isinf(value_); }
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

  float toSingle() const { return static_cast<float>(value_); }
  // The default rounding mode is to nearest, ties to even.
  HardwareExtended nearestWhole() const { return HardwareExtended(std::nearbyint(value_)); }

 private:
  constexpr explicit HardwareExtended(long double value) : value_(value) {}
  long double value_ = 0;
};

#endif

// The format that the number model works in: the hardware's where it has
// it, unless the build asks for the software one.
#if defined(VEXLIN_HARDWARE_EXTENDED) && !defined(VEXLIN_SOFT_EXTENDED)
using ExtendedFormat = HardwareExtended;
#else
using ExtendedFormat = SoftExtended;
#endif

}  // namespace vexlin
