/*
 * Pins the software extended format to exact bit patterns: arithmetic, kinds, comparison, rounding
 * to single and powers of ten. Operands that no ordinary literal can express are built from their
 * raw fields, and arithmetic results are compared field by field. Where VEXLIN_HARDWARE_EXTENDED
 * is defined, the hardware format must also agree on the kind of each listed encoding, and a
 * seeded sample of operations is compared with it.
 */
#include "numbers/extended_format.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>

#include "numbers/numbers.h"
#include "support/core/extended_differential.h"

namespace vexlin {
namespace {

// The top bit of the first argument is the sign, the other 15 the exponent with a bias of 16383:
// 0x3fff with integerBit is 1, and 0xbfff is -1.
SoftExtended bits(std::uint16_t signAndExponent, std::uint64_t significand) {
  return SoftExtended::fromBits(signAndExponent, significand);
}

// Unlike float and double, this format stores the leading 1 of the significand, so a normal number
// must have this bit set. integerBit | 1 is the next value above a power of two.
constexpr std::uint64_t integerBit = std::uint64_t{1} << 63;

struct SoftCase {
  const char* name;
  std::function<SoftExtended()> operation;
  std::uint16_t signAndExponent;
  std::uint64_t significand;
};

// The places where the x87 unit's answer is easy to miss; the same on every
// machine, since the software format runs everywhere.
TEST(SoftExtendedTest, GivesTheUnitsBitsWhereTheyAreEasyToMiss) {
  const SoftExtended one = 1;
  // 2^-16382. Exponent field 0 has the same scale, so the smallest subnormal is 2^-16445.
  const SoftExtended smallestNormal = bits(0x0001, integerBit);
  const SoftExtended largest = bits(0x7ffe, ~std::uint64_t{0});
  // Just above 1 the last bit is worth 2^-63, so adding 2^-64 is a tie. Just below 1 it is worth
  // 2^-64: taking away 2^-65 would tie and give 1, but the operand 0x3fbe is slightly more than
  // 2^-65, so the result must be 1 - 2^-64, all ones. Losing that far bit would give 1. For the
  // subnormal product, 2^-16382 times 1.5 * 2^-63 is 1.5 subnormal units, which ties to the even
  // 2. Undefined results carry the sign bit, hence 0xffff.
  const SoftCase cases[] = {
      {"x - x is +0", [&] { return SoftExtended(3) - 3; }, 0x0000, 0},
      {"-x + x is +0", [&] { return SoftExtended(-3) + 3; }, 0x0000, 0},
      {"-0 + -0 is -0", [] { return SoftExtended(-0.0) + -0.0; }, 0x8000, 0},
      {"-0 - +0 is -0", [] { return SoftExtended(-0.0) - 0.0; }, 0x8000, 0},
      {"+0 - +0 is +0", [] { return SoftExtended(0.0) - 0.0; }, 0x0000, 0},
      {"a product underflowing to 0 keeps its sign",
       [&] { return -smallestNormal * smallestNormal; }, 0x8000, 0},
      {"half an ulp above 1 ties to the even 1", [&] { return one + 0x1p-64; }, 0x3fff, integerBit},
      {"half an ulp above an odd last bit goes up",
       [&] { return bits(0x3fff, integerBit | 1) + 0x1p-64; }, 0x3fff, integerBit | 2},
      {"a bit far below the last one breaks a tie",
       [&] { return one - bits(0x3fbe, integerBit | 1); }, 0x3ffe, ~std::uint64_t{0}},
      {"massive cancellation is exact", [&] { return bits(0x3fff, integerBit | 1) - one; }, 0x3fc0,
       integerBit},
      {"subnormal minus subnormal", [] { return bits(0x0000, 5) - bits(0x0000, 3); }, 0x0000, 2},
      {"a subnormal result rounds once, ties to even", [&] { return smallestNormal * 0x1.8p-63; },
       0x0000, 2},
      {"a subnormal carried up becomes the smallest normal",
       [] { return bits(0x0000, integerBit - 1) + bits(0x0000, 1); }, 0x0001, integerBit},
      {"a pseudo-denormal counts as the smallest normal exponent",
       [] { return bits(0x0000, integerBit) + 0.0; }, 0x0001, integerBit},
      {"overflow gives infinity", [&] { return largest + largest; }, 0x7fff, integerBit},
      {"non-zero over zero gives infinity", [] { return SoftExtended(-1) / 0.0; }, 0xffff,
       integerBit},
      {"zero over zero is undefined", [] { return SoftExtended(0) / 0; }, 0xffff,
       0xc000000000000000},
      {"infinity minus infinity is undefined", [&] { return (largest * 2) - (largest * 2); },
       0xffff, 0xc000000000000000},
      {"an unnormal operand is refused", [] { return bits(0x3fff, 1) + 1; }, 0xffff,
       0xc000000000000000},
      {"a quotient of full significands",
       [] { return bits(0x3fff, ~std::uint64_t{0}) / bits(0x3fff, integerBit | 1); }, 0x3fff,
       0xfffffffffffffffd},
      {"a whole number ties to even", [] { return SoftExtended(2.5).nearestWhole(); }, 0x4000,
       integerBit},
      {"a fraction rounded to 0 keeps its sign", [] { return SoftExtended(-0.4).nearestWhole(); },
       0x8000, 0},
      {"a single subnormal widens to a normal", [] { return SoftExtended(0x1p-149f); }, 0x3f6a,
       integerBit},
  };
  for (const SoftCase& c : cases) {
    const SoftExtended result = c.operation();
    // Fields, not ==, since == takes -0 for +0 and finds an undefined value unequal even to
    // itself.
    EXPECT_EQ(result.signAndExponent(), c.signAndExponent) << c.name;
    EXPECT_EQ(result.significand(), c.significand) << c.name;
  }
}

// Finite is neither undefined nor infinite, on both formats alike, over the
// encodings the unit treats apart: pseudo-denormals are numbers, while
// unnormals, pseudo-infinities and pseudo-NaNs are none.
TEST(ExtendedKindTest, FiniteIsNeitherUndefinedNorInfiniteOnEveryEncoding) {
  struct Encoding {
    const char* name;
    std::uint16_t signAndExponent;
    std::uint64_t significand;
  };
  // With exponent 0x7fff, integerBit alone makes an infinity and further bits below it an
  // undefined value. The last three entries lack the integer bit that their exponent calls for.
  const Encoding encodings[] = {
      {"zero", 0x0000, 0},
      {"the smallest subnormal", 0x8000, 1},
      {"a pseudo-denormal", 0x0000, integerBit | 7},
      {"one", 0x3fff, integerBit},
      {"the largest", 0x7ffe, ~std::uint64_t{0}},
      {"an infinity", 0xffff, integerBit},
      {"an undefined value", 0x7fff, integerBit | 1},
      {"an unnormal", 0x3fff, 1},
      {"a pseudo-infinity", 0x7fff, 0},
      {"a pseudo-NaN", 0x7fff, 5},
  };
  for (const Encoding& encoding : encodings) {
    SCOPED_TRACE(encoding.name);
    const SoftExtended soft = bits(encoding.signAndExponent, encoding.significand);
    // No encoding may be finite and also of another kind, nor fall outside all three.
    EXPECT_EQ(soft.isFinite(), !soft.isUndefined() && !soft.isInfinite());
#ifdef VEXLIN_HARDWARE_EXTENDED
    // Takes the same raw fields, so both formats judge the same encoding.
    const HardwareExtended unit =
        HardwareExtended::fromBits(encoding.signAndExponent, encoding.significand);
    EXPECT_EQ(unit.isUndefined(), soft.isUndefined());
    EXPECT_EQ(unit.isInfinite(), soft.isInfinite());
    EXPECT_EQ(unit.isFinite(), soft.isFinite());
#endif
  }
}

TEST(SoftExtendedTest, ComparesAsNumbers) {
  const SoftExtended undefined = SoftExtended(0) / 0;
  EXPECT_TRUE(SoftExtended(0.0) == SoftExtended(-0.0));
  EXPECT_TRUE(SoftExtended(-2) < SoftExtended(-0.0));
  EXPECT_TRUE(SoftExtended(-2) < SoftExtended(-1));
  // The smallest subnormal against the smallest normal: the order must hold across the change of
  // exponent field.
  EXPECT_TRUE(bits(0x0000, 1) < bits(0x0001, integerBit));
  // A pseudo-denormal equals the smallest normal it stands for.
  EXPECT_TRUE(bits(0x0000, integerBit) == bits(0x0001, integerBit));
  // Both sides have the same bits, so a comparison by fields would wrongly say equal.
  EXPECT_FALSE(undefined == undefined);
  EXPECT_EQ(undefined <=> SoftExtended(1), std::partial_ordering::unordered);
}

TEST(SoftExtendedTest, RoundsToSingleOnceSubnormalsIncluded) {
  struct SingleCase {
    SoftExtended value;
    float single;
  };
  // The first significand lies 8 above the midpoint between 1 and 1 + 2^-23. Rounding to double
  // first would drop that 8, leave a tie and give 1; a single rounding goes up. Single subnormals
  // are multiples of 2^-149: 0x1.4p-148 is 2.5 of them and goes to 2, 0x1.cp-148 is 3.5 and goes
  // to 4. 2^-150 is half of one and ties to 0, while the value one bit above it goes up to 1.
  const SingleCase cases[] = {
      {bits(0x3fff, 0x8000008000000008), 1 + 0x1p-23f},  // just above a tie
      {0x1.4p-148, 0x1p-148f},                           // a tie between subnormals, down
      {0x1.cp-148, 0x1p-147f},                           // and up
      {0x1p-150, 0.0f},
      {bits(0x3f69, integerBit | 1), 0x1p-149f},
      {-0.0, -0.0f},
  };
  for (const SingleCase& c : cases) {
    // As bits, because -0.0f == 0.0f would hide a lost sign.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(c.value.toSingle()),
              std::bit_cast<std::uint32_t>(c.single))
        << c.single;
  }
}

TEST(PowerOfTenTest, IsTheNearestExtendedValue) {
  struct PowerCase {
    int exponent;
    std::uint16_t signAndExponent;
    std::uint64_t significand;
  };
  // 10 is 1.25 * 2^3, hence exponent 0x3fff + 3 = 0x4002. 10^27 is the last exact power, as 5^27
  // fits in 64 bits; 5^28 needs 66, so from 28 on the last bit depends on rounding. 309 is past
  // the range of double, and 4932 is the largest power the format holds.
  const PowerCase cases[] = {
      {0, 0x3fff, 0x8000000000000000},    {1, 0x4002, 0xa000000000000000},
      {27, 0x4058, 0xcecb8f27f4200f3a},   {28, 0x405c, 0x813f3978f8940984},
      {29, 0x405f, 0xa18f07d736b90be5},   {55, 0x40b5, 0xd0cf4b50cfe20766},
      {63, 0x40d0, 0x9b934c3b330c8577},   {64, 0x40d3, 0xc2781f49ffcfa6d5},
      {308, 0x43fe, 0x8e679c2f5e44ff8f},  {309, 0x4401, 0xb201833b35d63f73},
      {1000, 0x4cf8, 0xf38db1f9dd3dac05}, {4931, 0x7ffb, 0xac23c22116cbf8a4},
      {4932, 0x7ffe, 0xd72cb2a95c7ef6cd},
  };
  for (const PowerCase& c : cases) {
    const ExtendedFormat power = powerOfTen(c.exponent).value();
    EXPECT_EQ(power.signAndExponent(), c.signAndExponent) << c.exponent;
    EXPECT_EQ(power.significand(), c.significand) << c.exponent;
  }
}

#ifdef VEXLIN_HARDWARE_EXTENDED

// Checks the count as well as the list, which holds only the first mismatches. ADD_FAILURE does
// not stop the test, so all of those are reported.
void expectNoMismatch(const test_support::DifferentialTally& tally) {
  EXPECT_EQ(tally.mismatches, 0u);
  for (const std::string& mismatch : tally.firstMismatches) ADD_FAILURE() << mismatch;
}

// A sample of the differential check that runs outside the suite.
TEST(ExtendedDifferentialTest, SoftwareMatchesTheUnitOnSampledOperations) {
  // The seed is fixed, so that a failure comes back on the next run.
  const test_support::DifferentialTally tally = test_support::compareOperations(20240601, 2000000);
  EXPECT_GE(tally.checked, 2000000u);
  expectNoMismatch(tally);
}

TEST(ExtendedDifferentialTest, EveryPowerOfTenMatchesTheLibrary) {
  // The same call that the threaded check makes once beside its workers.
  expectNoMismatch(test_support::comparePowersOfTen());
}

#endif

}  // namespace
}  // namespace vexlin
