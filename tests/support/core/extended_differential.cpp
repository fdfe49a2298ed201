/*
 * Carries out the same operation on the processor's long double and on SoftExtended, and compares
 * the results as raw sign, exponent and significand bits. Operands are built as Bits, which
 * hardware() and soft() turn into the two number types; the check functions work out both sides
 * and hand them to a Checker, which writes into the tally of the running comparison. Hardware
 * exceptions are read from the floating-point flags, which one operation does not reset for the
 * next, so they are cleared just before an operation and read just after it. The operands follow
 * from the seed alone, so a run can be repeated.
 */
#include "support/core/extended_differential.h"

#ifdef VEXLIN_HARDWARE_EXTENDED

#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vexlin::test_support {

namespace {

// splitmix64: fast, and every seed gives its own stream.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  // The state steps by an odd constant modulo 2^64, so it passes through every 64-bit value before
  // it repeats, and a seed of 0 works like any other.
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
    z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
    return z ^ (z >> 31);
  }
  // Gives 0 to bound - 1. The bound must be positive: 0 would divide by zero. The remainder is
  // taken unsigned, so it cannot come out negative.
  int below(int bound) { return static_cast<int>(next() % static_cast<std::uint64_t>(bound)); }

 private:
  std::uint64_t state_;
};

// The format stores the leading 1 of a normal significand explicitly, in this top bit.
constexpr std::uint64_t integerBit = std::uint64_t{1} << 63;

// The ten meaningful bytes of an extended value. Equality goes member by member, so padding never
// counts, +0 differs from -0, and an undefined value equals itself.
struct Bits {
  std::uint16_t signAndExponent;
  std::uint64_t significand;
  bool operator==(const Bits&) const = default;
};

long double hardware(Bits bits) {
  long double value = 0;
  std::memcpy(&value, &bits.significand, sizeof bits.significand);
  // In memory the significand takes the first eight bytes and the sign and exponent the next two;
  // the bytes after those are padding.
  std::memcpy(reinterpret_cast<unsigned char*>(&value) + 8, &bits.signAndExponent,
              sizeof bits.signAndExponent);
  return value;
}

Bits bitsOf(long double value) {
  Bits bits;
  std::memcpy(&bits.significand, &value, sizeof bits.significand);
  std::memcpy(&bits.signAndExponent, reinterpret_cast<const unsigned char*>(&value) + 8,
              sizeof bits.signAndExponent);
  return bits;
}

Bits bitsOf(SoftExtended value) { return {value.signAndExponent(), value.significand()}; }

SoftExtended soft(Bits bits) {
  return SoftExtended::fromBits(bits.signAndExponent, bits.significand);
}

// Significands that make ties, carries and cancellations likely.
std::uint64_t randomSignificand(Random& random) {
  const std::uint64_t bits = random.next();
  switch (random.below(8)) {
    case 0:
      return integerBit;
    case 1:
      return ~std::uint64_t{0};
    case 2:  // few bits set: sums and products land on ties
      // A bit survives only where three shifted copies agree, a chance of one in eight, and the
      // shift by 34 leaves just the low 30 places possible: about four bits besides the integer
      // bit.
      return integerBit | (bits & (bits >> 17) & (bits >> 34));
    case 3:  // the low half clear
      // The shift binds tighter than the &, so this clears the lowest 0 to 63 bits. The integer
      // bit survives even the longest shift.
      return (bits | integerBit) & ~std::uint64_t{0} << random.below(64);
    case 4:  // all ones but a few
      return ~(bits & (bits >> 21) & (bits >> 42)) | integerBit;
    default:
      return bits | integerBit;
  }
}

// The exponent must lie in 0 to 0x7fff, since a larger one would run into the sign bit.
std::uint16_t withSign(Random& random, int biased) {
  return static_cast<std::uint16_t>((random.below(2) != 0 ? 0x8000 : 0) | biased);
}

Bits randomOperand(Random& random) {
  const std::uint64_t significand = randomSignificand(random);
  // Cases 0 to 11 take one draw in sixteen each; the remaining quarter falls to the default, with
  // unbiased exponents from -200 to 199.
  switch (random.below(16)) {
    case 0:
      return {withSign(random, 0), 0};
    case 1:  // subnormal
      // A shift of at least 1 clears the integer bit, and one of at most 63 keeps the value from
      // becoming zero.
      return {withSign(random, 0), significand >> (1 + random.below(63))};
    case 2:  // pseudo-denormal: the unit reads it, never makes it
      return {withSign(random, 0), significand};
    case 3:
      return {withSign(random, 1 + random.below(80)), significand};
    case 4:
      // The highest 80 exponents below that of infinity, where sums and products can overflow.
      return {withSign(random, 0x7ffe - random.below(80)), significand};
    case 5:
      // Unbiased exponents from -40 to 39, where a value can have both whole and fractional bits
      // for nearestWhole to round.
      return {withSign(random, 0x3fff - 40 + random.below(80)), significand};
    case 6:
      return {withSign(random, 1 + random.below(0x7ffe)), significand};
    case 7:
      return {withSign(random, 0x7fff), integerBit};
    case 8: {  // undefined values and the encodings the unit refuses
      const int biased = random.below(2) != 0 ? 0x7fff : 1 + random.below(0x7ffe);
      // The exponent field is never 0 here, so a significand with its integer bit clear is no
      // valid number. The shift by 1 forces that bit clear in half of the draws.
      return {withSign(random, biased), random.next() >> random.below(2)};
    }
    case 9: {  // any single-precision value, as stored values widen
      std::uint32_t single = static_cast<std::uint32_t>(random.next());
      float value;
      std::memcpy(&value, &single, sizeof value);
      return bitsOf(static_cast<long double>(value));
    }
    case 10: {  // the size of the program's own values
      const float value = static_cast<float>(random.below(2000000)) / 1000.0f - 3.7f;
      return bitsOf(static_cast<long double>(value));
    }
    case 11:  // a whole number
      // A 64-bit whole number fits the significand exactly, so the conversion does not round. The
      // shift spreads the sizes from one bit to 64.
      return bitsOf(static_cast<long double>(random.next() >> random.below(64)));
    default:
      return {withSign(random, 0x3fff - 200 + random.below(400)), significand};
  }
}

// A second operand close to the first: cancellations, exact ties at the
// last bit, carries, or one far below it.
Bits relatedOperand(Random& random, Bits first) {
  Bits second = first;
  const int biased = first.signAndExponent & 0x7fff;
  switch (random.below(5)) {
    // The same magnitude with the other sign: a finite sum cancels to zero.
    case 0:
      second.signAndExponent ^= 0x8000;
      break;
    case 1:
      // Moves the significand by -2 to +2 units, wrapping modulo 2^64. From 0x8000000000000000, a
      // step of -1 gives 0x7fffffffffffffff, and setting the integer bit again makes it
      // 0xffffffffffffffff. With exponent field 0 the bit is left alone, so subnormals stay
      // subnormal unless the step itself carries into it.
      second.significand += static_cast<std::uint64_t>(random.below(5)) - 2;
      second.significand |= biased != 0 ? integerBit : 0;
      second.signAndExponent ^= random.below(2) != 0 ? 0x8000 : 0;
      break;
    case 2: {
      // Up to 69 exponents lower, so the second operand ranges from full overlap with the 64-bit
      // significand to lying wholly below it. An exponent that would fall under 0 becomes 0.
      const int shifted = biased - random.below(70);
      second.signAndExponent = withSign(random, shifted > 0 ? shifted : 0);
      second.significand = randomSignificand(random);
      break;
    }
    case 3:  // one bit at or just past the last bit
      second.signAndExponent =
          withSign(random, biased - 63 - random.below(3) > 0 ? biased - 63 - random.below(3) : 0);
      second.significand = integerBit;
      break;
    // An identical operand, for exact differences of zero and quotients of one.
    default:
      break;
  }
  return second;
}

bool undefined(long double value) { return std::isnan(value); }

bool finite(Bits bits) { return std::isfinite(hardware(bits)); }

// Underflow and inexact results have no value here, so a disagreement about those goes unreported.
enum class Exception { none, overflow, divisionByZero, invalid };

const char* name(Exception exception) {
  switch (exception) {
    case Exception::none:
      return "none";
    case Exception::overflow:
      return "overflow";
    case Exception::divisionByZero:
      return "division by zero";
    case Exception::invalid:
      return "invalid";
  }
  return "?";
}

// Reads the flags gathered since the last feclearexcept. Several can be set at once, so the order
// of the tests decides which one is reported.
Exception raised() {
  const int flags = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
  if ((flags & FE_INVALID) != 0) return Exception::invalid;
  if ((flags & FE_DIVBYZERO) != 0) return Exception::divisionByZero;
  if ((flags & FE_OVERFLOW) != 0) return Exception::overflow;
  return Exception::none;
}

// The exception that the software result implies, for operands that are
// both finite or infinite (the unit's rules for undefined operands depend
// on their payloads, which the program never meets).
Exception implied(bool undefinedResult, bool infiniteResult, bool finiteOperands,
                  bool divisionByZero) {
  // The order matters: an undefined result comes first, and a division by zero is taken before its
  // infinite result could pass for an overflow.
  if (undefinedResult) return Exception::invalid;
  if (divisionByZero) return Exception::divisionByZero;
  // An infinity that comes from an infinite operand is exact, as in infinity + 1, and raises
  // nothing.
  if (infiniteResult && finiteOperands) return Exception::overflow;
  return Exception::none;
}

// The values index operationNames, so the two must keep the same order.
enum Operation { add, subtract, multiply, divide, nearestWhole };

const char* const operationNames[] = {"+", "-", "*", "/", "whole"};

class Checker {
 public:
  explicit Checker(DifferentialTally& tally) : tally_(tally) {}

  void expectSame(const char* operation, Bits a, Bits b, Bits expected, Bits actual,
                  Exception hardwareException, Exception softException) {
    ++tally_.checked;
    // Two undefined results agree whatever their sign and payload. Anything else must match bit
    // for bit, including the sign of a zero.
    const bool bothUndefined = undefined(hardware(expected)) && undefined(hardware(actual));
    if ((bothUndefined || expected == actual) && hardwareException == softException) return;
    char text[256];
    std::snprintf(text, sizeof text,
                  "%s %04x:%016llx %04x:%016llx: unit %04x:%016llx (%s), software "
                  "%04x:%016llx (%s)",
                  operation, a.signAndExponent, static_cast<unsigned long long>(a.significand),
                  b.signAndExponent, static_cast<unsigned long long>(b.significand),
                  expected.signAndExponent, static_cast<unsigned long long>(expected.significand),
                  name(hardwareException), actual.signAndExponent,
                  static_cast<unsigned long long>(actual.significand), name(softException));
    fail(text);
  }

  void fail(const std::string& text) {
    // Only the first ten descriptions are kept, so a widespread failure does not fill memory; the
    // count goes on.
    if (tally_.firstMismatches.size() < 10) tally_.firstMismatches.push_back(text);
    ++tally_.mismatches;
  }

  // For checks that call fail themselves. expectSame already counts, so calling both would count
  // one check twice.
  void count() { ++tally_.checked; }

 private:
  DifferentialTally& tally_;
};

// Volatile operands keep the operation between clearing and reading the
// exception flags.
Bits onUnit(Operation operation, Bits a, Bits b, Exception& exception) {
  volatile long double x = hardware(a);
  volatile long double y = hardware(b);
  // Cleared after the operands are loaded, so that only the operation below can leave a flag.
  std::feclearexcept(FE_ALL_EXCEPT);
  volatile long double result = 0;
  switch (operation) {
    case add:
      result = x + y;
      break;
    case subtract:
      result = x - y;
      break;
    case multiply:
      result = x * y;
      break;
    case divide:
      result = x / y;
      break;
    case nearestWhole:
      // nearbyint follows the current rounding mode, by default to nearest with ties to even, and
      // does not raise the inexact flag. The second operand is unused.
      result = std::nearbyint(x);
      break;
    default:
      break;
  }
  exception = raised();
  return bitsOf(static_cast<long double>(result));
}

SoftExtended inSoftware(Operation operation, SoftExtended a, SoftExtended b) {
  switch (operation) {
    case add:
      return a + b;
    case subtract:
      return a - b;
    case multiply:
      return a * b;
    case divide:
      return a / b;
    default:
      return a.nearestWhole();
  }
}

void checkArithmetic(Checker& checker, Operation operation, Bits a, Bits b) {
  Exception hardwareException;
  const Bits expected = onUnit(operation, a, b, hardwareException);
  const SoftExtended result = inSoftware(operation, soft(a), soft(b));
  const bool unary = operation == nearestWhole;
  const bool definedOperands = !undefined(hardware(a)) && (unary || !undefined(hardware(b)));
  // Starting from the hardware's answer makes the exceptions agree by default, so undefined
  // operands are judged by the result alone.
  Exception softException = hardwareException;
  if (definedOperands) {
    const bool finiteOperands = finite(a) && (unary || finite(b));
    const bool zeroDivisor = operation == divide && hardware(b) == 0;
    // Only a finite nonzero value over zero counts as a division by zero. 1 / 0 is reported as
    // that, 0 / 0 as invalid through its undefined result, and infinity / 0 as no exception.
    softException = implied(result.isUndefined(), result.isInfinite(), finiteOperands,
                            zeroDivisor && finiteOperands && hardware(a) != 0);
  }
  checker.expectSame(operationNames[operation], a, unary ? Bits{} : b, expected, bitsOf(result),
                     hardwareException, softException);
}

void checkCompare(Checker& checker, Bits a, Bits b) {
  const long double x = hardware(a);
  const long double y = hardware(b);
  const std::partial_ordering expected = x <=> y;
  const std::partial_ordering actual = soft(a) <=> soft(b);
  checker.count();
  // An undefined operand makes both orderings unordered, which compare equal here. Equality is
  // tested apart from <=> because a type can define the two separately.
  if (expected != actual || (x == y) != (soft(a) == soft(b))) {
    char text[128];
    std::snprintf(text, sizeof text, "<=> %04x:%016llx %04x:%016llx differs", a.signAndExponent,
                  static_cast<unsigned long long>(a.significand), b.signAndExponent,
                  static_cast<unsigned long long>(b.significand));
    checker.fail(text);
  }
}

void checkToSingle(Checker& checker, Bits a) {
  volatile long double x = hardware(a);
  std::feclearexcept(FE_ALL_EXCEPT);
  // The volatile source and target hold the narrowing between clearing and reading the flags.
  volatile float expected = static_cast<float>(x);
  const Exception hardwareException = raised();
  const float actual = soft(a).toSingle();
  Exception softException = hardwareException;
  if (!undefined(hardware(a))) {
    // A defined operand cannot narrow to an undefined single, hence the first false. A finite one
    // can overflow: 2^128 is beyond the largest single and becomes infinite.
    softException = implied(false, std::isinf(actual), finite(a), false);
  }
  // Widening back is exact, so the singles compare bit for bit.
  checker.expectSame("single", a, Bits{}, bitsOf(static_cast<long double>(expected)),
                     bitsOf(static_cast<long double>(actual)), hardwareException, softException);
}

// Sign changes are compared by their bits only; passing none for both sides leaves exceptions out.
void checkSignOperations(Checker& checker, Bits a) {
  const long double x = hardware(a);
  checker.expectSame("negate", a, Bits{}, bitsOf(-x), bitsOf(-soft(a)), Exception::none,
                     Exception::none);
  checker.expectSame("abs", a, Bits{}, bitsOf(std::fabs(x)), bitsOf(abs(soft(a))), Exception::none,
                     Exception::none);
}

// One random pattern serves all four conversions: its low 32 bits as a single and as an int, all
// 64 as a double, and a shifted copy as a whole number.
void checkWidening(Checker& checker, Random& random) {
  const std::uint64_t pattern = random.next();
  float single;
  const auto singleBits = static_cast<std::uint32_t>(pattern);
  std::memcpy(&single, &singleBits, sizeof single);
  checker.expectSame("widen single", Bits{}, Bits{}, bitsOf(static_cast<long double>(single)),
                     bitsOf(SoftExtended(single)), Exception::none, Exception::none);
  double wide;
  std::memcpy(&wide, &pattern, sizeof wide);
  checker.expectSame("widen double", Bits{}, Bits{}, bitsOf(static_cast<long double>(wide)),
                     bitsOf(SoftExtended(wide)), Exception::none, Exception::none);
  const std::uint64_t whole = pattern >> random.below(64);
  checker.expectSame("widen whole", Bits{}, Bits{}, bitsOf(static_cast<long double>(whole)),
                     bitsOf(SoftExtended::fromWhole(whole)), Exception::none, Exception::none);
  const int small = static_cast<int>(pattern);
  checker.expectSame("widen int", Bits{}, Bits{}, bitsOf(static_cast<long double>(small)),
                     bitsOf(SoftExtended(small)), Exception::none, Exception::none);
}

}  // namespace

DifferentialTally compareOperations(std::uint64_t seed, std::uint64_t count) {
  DifferentialTally tally;
  Checker checker(tally);
  Random random(seed);
  // The count is a minimum, tested between rounds. A round adds 9 checks, or 13 with the widening
  // ones, so the total can pass the count by up to 12.
  while (tally.checked < count) {
    const Bits a = randomOperand(random);
    const Bits b = random.below(4) == 0 ? relatedOperand(random, a) : randomOperand(random);
    for (const Operation operation : {add, subtract, multiply, divide}) {
      checkArithmetic(checker, operation, a, b);
    }
    checkArithmetic(checker, nearestWhole, a, b);
    checkCompare(checker, a, b);
    checkToSingle(checker, a);
    checkSignOperations(checker, a);
    if (random.below(4) == 0) checkWidening(checker, random);
  }
  return tally;
}

DifferentialTally comparePowersOfTen() {
  DifferentialTally tally;
  Checker checker(tally);
  Random random(4932);
  // 1e4932 is the last power of ten in range, as the largest extended value is about 1.19e4932.
  // Each power gives one direct check and 36 with digits, 182521 in all.
  for (int exponent = 0; exponent <= 4932; ++exponent) {
    char text[16];
    std::snprintf(text, sizeof text, "1e%d", exponent);
    const ExtendedFormat power = powerOfTen(exponent).value();
    const Bits bits{power.signAndExponent(), power.significand()};
    checker.expectSame(text, Bits{}, Bits{}, bitsOf(std::strtold(text, nullptr)), bits,
                       Exception::none, Exception::none);
    // Digits of 1 to 18 places, times and divided by it, as a typed number is.
    for (int places = 1; places <= 18; ++places) {
      // The first digit is 1 to 9, so the number has exactly the wanted length. Eighteen digits
      // stay below 2^64, so the conversion to long double is exact.
      std::uint64_t digits = 1 + random.next() % 9;
      for (int place = 1; place < places; ++place) digits = digits * 10 + random.next() % 10;
      const Bits whole = bitsOf(static_cast<long double>(digits));
      // Near the top of the range these products overflow, as 2 times 1e4932 does, and then the
      // exceptions are compared too.
      checkArithmetic(checker, multiply, whole, bits);
      checkArithmetic(checker, divide, whole, bits);
    }
  }
  return tally;
}

}  // namespace vexlin::test_support

#endif
