#include "numbers/format_number.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>

#include "base/bit_cast.h"
#include "numbers/wide_unsigned.h"

namespace vexlin {

static_assert(-floorLog10ExactLimit <= extended_layout::lowestLastBitExponent &&
                  extended_layout::highestExponent <= floorLog10ExactLimit,
              "floorLog10OfPowerOfTwo must be exact for every power of two of the format");

int floorLog10OfPowerOfTwo(int power) {
  assert(-floorLog10ExactLimit <= power && power <= floorLog10ExactLimit);
  // log10 2 in units of 2^-32, rounded down: within the limit the error of
  // the product stays below the distance from power × log10 2 to the nearest
  // whole number, so the floor is the same.
  return static_cast<int>((std::int64_t{power} * 1292913986) >> 32);
}

namespace {

// A finite non-zero magnitude as an exact binary fraction: significand × 2^exponent,
// the significand odd.
struct BinaryValue {
  std::uint64_t significand;
  int exponent;
};

// `significand` × 2^exponent, the significand not 0.
BinaryValue binaryValue(std::uint64_t significand, int exponent) {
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

// 5^0 to 5^27, every power of five that 64 bits hold.
constexpr auto powersOfFive = [] {
  std::array<std::uint64_t, 28> powers{};
  std::uint64_t power = 1;
  for (std::uint64_t& entry : powers) {
    entry = power;
    power *= 5;
  }
  return powers;
}();
constexpr int largestFivePower = static_cast<int>(powersOfFive.size()) - 1;

// The low 64 bits of (high × 2^128 + middle × 2^64 + low) >> bits, bits below
// 192.
std::uint64_t shiftedWords(std::uint64_t high, std::uint64_t middle, std::uint64_t low, int bits) {
  const std::uint64_t words[] = {low, middle, high, 0};
  const int whole = bits / 64;
  const int part = bits % 64;
  if (part == 0) return words[whole];
  return words[whole] >> part | words[whole + 1] << (64 - part);
}

// floor(2 × value × 10^decimalScale), exactly. Since floor(floor(a / b) / c)
// equals floor(a / (b × c)), shifting right last loses nothing.
std::uint64_t doubledScaled(BinaryValue value, int decimalScale) {
  const int binaryScale = value.exponent + 1 + decimalScale;  // 10^n = 5^n × 2^n
  // Scales of 10^-27 to 10^54, which hold every single but those from 2^117
  // on with 7 digits and the subnormal ones with 16: a product of at most
  // three 64-bit words, or one quotient of 128 bits by 64, since the result
  // fits 64 bits.
  if (decimalScale >= 0 && decimalScale <= 2 * largestFivePower) {
    const int first = std::min(decimalScale, largestFivePower);
    const Unsigned128 product = fullProduct(value.significand, powersOfFive[first]);
    if (first == decimalScale) {
      return (binaryScale >= 0 ? product << binaryScale : product >> -binaryScale).low;
    }
    // Only below 1 is a second factor needed, and so the shift is right.
    assert(binaryScale < 0);
    const std::uint64_t second = powersOfFive[decimalScale - first];
    const Unsigned128 low = fullProduct(product.low, second);
    const Unsigned128 high = fullProduct(product.high, second) + Unsigned128(low.high);
    return shiftedWords(high.high, high.low, low.low, -binaryScale);
  }
  if (decimalScale < 0 && -decimalScale <= largestFivePower) {
    const std::uint64_t divisor = powersOfFive[-decimalScale];
    if (binaryScale < 0) return value.significand / divisor >> -binaryScale;
    if (binaryScale < std::countl_zero(value.significand)) {
      return (value.significand << binaryScale) / divisor;
    }
    return divideWide(Unsigned128(value.significand) << binaryScale, divisor).quotient;
  }
  WideUnsigned scaled(value.significand);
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
// `kept` of `digits` digits, the first not 0, trailing zeros kept.
struct RoundedDecimal {
  std::uint64_t kept;
  int power;
};

RoundedDecimal roundToDigits(BinaryValue binary, int digits) {
  const int binaryPower = binary.exponent + std::bit_width(binary.significand) - 1;
  // The first digit stands for 10^leading or 10^(leading + 1).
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
  return {kept, leading - digits + 1};
}

// The eight decimal digits of a number below 10^8, leading zeros included,
// as the characters of a word in the order they are written: the halves,
// the quarters and the digits split in the word's lanes at once, each
// division by 10^4, 100 or 10 a product and a shift.
constexpr std::uint64_t eightDigits(std::uint64_t number) {
  const std::uint64_t halves = number / 10000 | (number % 10000) << 32;
  const std::uint64_t highQuarters = (halves * 10486 >> 20) & 0x0000007F0000007F;
  const std::uint64_t quarters = highQuarters | (halves - 100 * highQuarters) << 16;
  const std::uint64_t tens = (quarters * 103 >> 10) & 0x000F000F000F000F;
  std::uint64_t characters = (tens | (quarters - 10 * tens) << 8) + 0x3030303030303030;
  if constexpr (std::endian::native == std::endian::big) characters = __builtin_bswap64(characters);
  return characters;
}

// The most digits a form has.
constexpr int digitPlaces = doubleDigits;

// The bytes that are 0 at the end of a word of characters in their written
// order: the highest on a little-endian machine.
int zeroCharactersAtEnd(std::uint64_t word) {
  const int bits = std::endian::native == std::endian::little ? std::countl_zero(word)
                                                              : std::countr_zero(word);
  return bits / 8;
}

// A number below 10^16 as its 16 digits, leading zeros included, followed by
// 16 zeros: every form is written from it in copies of 16 characters, which
// are single moves.
struct DigitsAndZeros {
  char characters[2 * digitPlaces];

  explicit DigitsAndZeros(std::uint64_t number) {
    constexpr std::uint64_t eightPlaces = 100000000;
    // Numbers of up to 8 digits, as all of 7 digits are, have only zeros
    // in their first half.
    std::uint64_t high = eightDigits(0);
    std::uint64_t low;
    if (number < eightPlaces) {
      low = eightDigits(number);
    } else {
      high = eightDigits(number / eightPlaces);
      low = eightDigits(number % eightPlaces);
    }
    std::memcpy(characters, &high, sizeof high);
    std::memcpy(characters + sizeof high, &low, sizeof low);
    std::memset(characters + digitPlaces, '0', digitPlaces);
  }
  // The last `count` digits, then the zeros.
  const char* last(int count) const { return characters + digitPlaces - count; }
  // Of the last `digits` digits, how many are left when the zeros at their
  // end are dropped: found from the bits of the words, not by dividing by 10.
  int significantDigits(int digits) const {
    std::uint64_t high;
    std::uint64_t low;
    std::memcpy(&high, characters, sizeof high);
    std::memcpy(&low, characters + sizeof high, sizeof low);
    constexpr std::uint64_t zeros = eightDigits(0);
    const int zeroDigits = low == zeros ? 8 + zeroCharactersAtEnd(high ^ zeros)
                                        : zeroCharactersAtEnd(low ^ zeros);
    return digits - zeroDigits;
  }
};

// Copies 16 characters: what a form needs of them, and more that the
// characters after it write over or that lie past its end.
void copySixteen(char* out, const char* from) { std::memcpy(out, from, digitPlaces); }

// The forms of the display rule for the digits D, `count` of them, times
// 10^power: the first of them that applies.
enum class DisplayForm { whole, fixedPoint, exponent };
constexpr DisplayForm displayForm(int count, int power, int digits) {
  if (power == 0 || (power > 0 && count + power <= digits)) return DisplayForm::whole;
  if (power < 0 && -power <= digits) return DisplayForm::fixedPoint;
  return DisplayForm::exponent;
}

// Writes D × 10^power in its form, each digit straight in its place, from
// `kept`: the `count` digits of D, then 16 zeros or more. Past the form's end
// up to 16 characters may be written over. Inlined at both of its calls, so
// that a short whole number's power, 0, picks its form as it is compiled.
[[gnu::always_inline]] inline char* writeInForm(char* out, const char* kept, int count, int power,
                                                int digits) {
  switch (displayForm(count, power, digits)) {
    case DisplayForm::whole:
      copySixteen(out, kept);
      return out + count + power;
    case DisplayForm::fixedPoint: {
      const int wholeDigits = count + power;
      if (wholeDigits > 0) {
        copySixteen(out, kept);
        copySixteen(out + wholeDigits + 1, kept + wholeDigits);
        out[wholeDigits] = '.';
        return out + count + 1;
      }
      *out++ = '.';
      copySixteen(out, kept + count);
      copySixteen(out - wholeDigits, kept);
      return out - wholeDigits + count;
    }
    case DisplayForm::exponent:
      break;
  }
  *out++ = kept[0];
  if (count > 1) {
    *out = '.';
    copySixteen(out + 1, kept + 1);
    out += count;
  }
  const int exponent = power + count - 1;
  *out++ = 'E';
  *out++ = exponent < 0 ? '-' : '+';
  return std::to_chars(out, out + 4, exponent < 0 ? -exponent : exponent).ptr;
}

// The whole number the magnitude is, if it is one of at most `digits`
// digits: such a number needs no rounding and is written as it is.
std::optional<std::uint64_t> shortWholeNumber(BinaryValue magnitude, int digits) {
  if (magnitude.exponent < 0 || magnitude.exponent >= std::countl_zero(magnitude.significand)) {
    return std::nullopt;
  }
  const std::uint64_t whole = magnitude.significand << magnitude.exponent;
  if (whole >= powersOfTen[digits]) return std::nullopt;
  return whole;
}

// How many digits a number above 0 has.
int digitCount(std::uint64_t number) {
  const int last = floorLog10OfPowerOfTwo(std::bit_width(number) - 1);
  return last + 1 + (number >= powersOfTen[last + 1] ? 1 : 0);
}

// The text of a finite value that is not 0, from its sign and magnitude.
NumberText numberTextOf(bool negative, BinaryValue magnitude, int digits) {
  NumberText text;
  char* out = text.characters;
  *out++ = negative ? '-' : ' ';
  if (const auto whole = shortWholeNumber(magnitude, digits)) {
    // All its digits times 10^0, the zeros at their end kept: the same text
    // as with them dropped, without looking for them.
    const int count = digitCount(*whole);
    out = writeInForm(out, DigitsAndZeros(*whole).last(count), count, 0, digits);
  } else {
    const RoundedDecimal rounded = roundToDigits(magnitude, digits);
    const DigitsAndZeros number(rounded.kept);
    const int count = number.significantDigits(digits);
    out = writeInForm(out, number.last(digits), count, rounded.power + digits - count, digits);
  }
  *out++ = ' ';
  text.length = static_cast<std::size_t>(out - text.characters);
  return text;
}

NumberText zeroText() {
  NumberText text;
  std::memcpy(text.characters, " 0 ", 3);
  text.length = 3;
  return text;
}

}  // namespace

NumberText numberText(Extended value, int digits) {
  const ExtendedFormat exact = value.value();
  const std::uint16_t signAndExponent = exact.signAndExponent();
  const std::uint64_t significand = exact.significand();
  switch (extended_layout::kindOf(signAndExponent, significand)) {
    case extended_layout::Kind::zero:
      return zeroText();
    case extended_layout::Kind::infinite:
    case extended_layout::Kind::undefined:
      raiseFailure(overflowFailure);
    case extended_layout::Kind::finite:
      break;
  }
  const int biased = extended_layout::biasedExponent(signAndExponent);
  return numberTextOf(extended_layout::isNegative(signAndExponent),
                      binaryValue(significand, extended_layout::lastBitExponent(biased)), digits);
}

NumberText numberText(float value, int digits) {
  const auto bits = bitCast<std::uint32_t>(value);
  const int biased = single_layout::biasedExponent(bits);
  const std::uint32_t fraction = single_layout::fraction(bits);
  if (biased == single_layout::maxBiasedExponent) raiseFailure(overflowFailure);
  if (biased == 0 && fraction == 0) return zeroText();
  // Subnormals have no integer bit.
  const std::uint64_t significand = biased == 0 ? fraction : fraction | single_layout::integerBit;
  return numberTextOf(single_layout::isNegative(bits),
                      binaryValue(significand, single_layout::lastBitExponent(biased)), digits);
}

Text formatNumber(Extended value, int digits) { return Text(numberText(value, digits).view()); }

}  // namespace vexlin
