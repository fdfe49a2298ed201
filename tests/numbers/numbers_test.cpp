/*
 * Checks arithmetic on Extended, its narrowing to a single by storeSingle and its rounding to a
 * 16-bit whole number by roundToWhole. Tables of cases drive the loops, with the case name or the
 * value printed on a mismatch. An operation expected to fail is handed to failureNumberOf as a
 * callable, and the number that comes back is compared, 0 meaning that nothing failed. Inputs that
 * a double literal can't express exactly are spelled out by their bits with extendedBits.
 */
#include "numbers/numbers.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <limits>

#include "support/core/extended_values.h"
#include "support/core/failure_number.h"

namespace vexlin {
namespace {

using test_support::extendedBits;
using test_support::failureNumberOf;
using test_support::powerOfTwo;

// These constants have namespace scope, so the lambdas in the tables below can use them without
// capturing anything.
const Extended largest = test_support::largestExtended();
const Extended infinite = test_support::infinity();
// The first argument holds the sign and the biased exponent, 0x3fff being 2^0. The second is the
// significand with its leading 1 written out, so its lowest bit weighs 2^-63 here.
const Extended onePlusLastBit = extendedBits(0x3fff, 0x8000000000000001);  // 1 + 2^-63

TEST(ExtendedTest, KeepsSixtyFourSignificantBits) {
  // 1 + 2^-63 needs the full 64-bit significand; a double would lose it.
  EXPECT_EQ(Extended(1) + Extended(0x1p-63), onePlusLastBit);
  // Were both sides above cut to a double they would both be 1 and still compare equal; this line
  // rules that out.
  EXPECT_NE(Extended(1) + Extended(0x1p-63), 1);
}

struct RoundingCase {
  const char* name;
  // A callable rather than a value, so the arithmetic runs in the test's loop and not while the
  // table is built.
  std::function<Extended()> operation;
  Extended expected;
};

// The spacing is 2^-63 just above 1 and 2^-64 just below it, so the ties lie at 2^-64 and 2^-65.
// In the product case the exact square is 1 + 2^-31 + 2^-64; the last term is half a unit, and the
// tie goes to the even 1 + 2^-31.
TEST(ExtendedTest, RoundsEachOperationToNearestTiesToEven) {
  const RoundingCase cases[] = {
      {"half an ulp above 1 goes to the even 1", [] { return Extended(1) + 0x1p-64; }, 1},
      {"half an ulp above an odd last bit goes up", [] { return onePlusLastBit + 0x1p-64; },
       extendedBits(0x3fff, 0x8000000000000002)},
      {"just over half an ulp goes up", [] { return Extended(1) + (0x1p-64 + 0x1p-100); },
       onePlusLastBit},
      {"a product rounds once: (1+2^-32)^2 ties to even",
       [] { return Extended(1 + 0x1p-32) * (1 + 0x1p-32); }, 1 + 0x1p-31},
      {"below 1 the spacing is finer", [] { return Extended(1) - 0x1p-64; },
       extendedBits(0x3ffe, 0xffffffffffffffff)},
      {"a tie below 1 goes to the even 1", [] { return Extended(1) - 0x1p-65; }, 1},
      {"a quotient", [] { return Extended(1) / 3; }, extendedBits(0x3ffd, 0xaaaaaaaaaaaaaaab)},
      {"single-precision operands widen exactly", [] { return Extended(0.1f) * 1; },
       extendedBits(0x3ffb, 0xcccccd0000000000)},
  };
  for (const RoundingCase& c : cases) {
    EXPECT_TRUE(test_support::sameBits(c.operation(), c.expected)) << c.name;
  }
}

struct FailureCase {
  const char* name;
  std::function<Extended()> operation;
  int failure;
};

// A result too large gives 6. A division by zero gives 11, and so do 0/0 and infinite/infinite,
// while the other undefined operations give 5. The product case reaches 2^17000, where the format
// ends just below 2^16384.
TEST(ExtendedTest, FailsWithTheNumberOfTheFailedOperation) {
  const FailureCase cases[] = {
      {"sum beyond the format", [] { return largest + largest; }, 6},
      {"difference beyond the format", [] { return -largest - largest; }, 6},
      {"product beyond the format", [] { return powerOfTwo(16000) * 0x1p1000; }, 6},
      {"quotient beyond the format", [] { return largest / 0.5; }, 6},
      {"non-zero divided by zero", [] { return Extended(1) / 0; }, 11},
      {"negative divided by negative zero", [] { return Extended(-1) / -0.0; }, 11},
      {"zero divided by zero", [] { return Extended(0) / 0; }, 11},
      {"infinite divided by infinite", [] { return infinite / infinite; }, 11},
      {"infinite minus infinite", [] { return infinite - infinite; }, 5},
      {"zero times infinite", [] { return Extended(0) * infinite; }, 5},
      {"an undefined operand", [] { return test_support::undefinedValue() + 1; }, 5},
  };
  for (const FailureCase& c : cases) {
    EXPECT_EQ(failureNumberOf(c.operation), c.failure) << c.name;
  }
}

// The exact product 2^-17000 lies far below the smallest subnormal, 2^-16445, so it rounds to 0
// and must do so without a failure number.
TEST(ExtendedTest, UnderflowIsNoFailure) {
  EXPECT_EQ(failureNumberOf([] { return powerOfTwo(-16000) * 0x1p-1000; }), 0);
  EXPECT_EQ(powerOfTwo(-16000) * 0x1p-1000, 0);
}

struct StoreCase {
  const char* name;
  Extended value;
  float stored;
};

TEST(StoreSingleTest, RoundsOnceToNearestTiesToEven) {
  constexpr float largestSingle = std::numeric_limits<float>::max();
  const StoreCase cases[] = {
      {"exact", 12.5, 12.5f},
      {"tie goes to the even 1", 1 + 0x1p-24, 1.0f},
      {"tie goes to the even neighbour above", 1 + 0x1p-23 + 0x1p-24, 1 + 0x1p-22f},
      // Through a double this would first become the tie 1 + 2^-24, then 1.
      {"one rounding, not two", extendedBits(0x3fff, 0x8000008000000008), 1 + 0x1p-23f},
      {"largest single", largestSingle, largestSingle},
      {"just under the half way to 2^128 stays finite", extendedBits(0x407e, 0xffffff7ffffffffb),
       largestSingle},
      {"2^127", 0x1p127, 0x1p127f},
      {"a subnormal", 0x1.8p-140, 0x1.8p-140f},
      {"rounds to the smallest subnormal", 0x1.2p-149, 0x1p-149f},
      {"a tie between subnormals goes up to the even one", 0x1.cp-148, 0x1p-147f},
      {"a tie between subnormals goes down to the even one", 0x1.4p-148, 0x1p-148f},
      {"half the smallest subnormal goes to the even 0", 0x1p-150, 0.0f},
      {"just over half of it rounds up", extendedBits(0x3f69, 0x8000000000000001), 0x1p-149f},
      {"a subnormal carried up to the smallest normal", 0x1.fffffep-127, 0x1p-126f},
      {"too small becomes 0", 1e-50, 0.0f},
      {"an extended subnormal becomes 0", test_support::smallestSubnormal(), 0.0f},
      {"negative", extendedBits(0xbffe, 0xaaaaaaaaaaaaaaab), -2.0f / 3},
      {"negative zero stays negative", -0.0, -0.0f},
  };
  for (const StoreCase& c : cases) {
    // Bits are compared because -0.0f == 0.0f holds, and the negative zero case would then pass
    // with the wrong sign.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(storeSingle(c.value)),
              std::bit_cast<std::uint32_t>(c.stored))
        << c.name;
  }
}

TEST(StoreSingleTest, FailsWithSixBeyondTheSingleRange) {
  // The largest single is 2^128 - 2^104, so this is 2^128 - 2^103, an exact tie. The even
  // neighbour is 2^128, which a single can't hold, so the tie itself already fails.
  const double halfWayToInfinity = double{std::numeric_limits<float>::max()} + 0x1p103;
  const Extended values[] = {1e39,    -1e39,    halfWayToInfinity, 0x1p128,
                             largest, infinite, -infinite,         test_support::undefinedValue()};
  for (const Extended value : values) {
    EXPECT_EQ(failureNumberOf([value] { return storeSingle(value); }), 6)
        << testing::PrintToString(value);
  }
}

TEST(StoreSingleTest, DestinationKeepsItsValueOnFailure) {
  float destination = 5;
  // The product, about 10^60, fits Extended easily, so the failure comes from the store and the
  // assignment is not reached.
  EXPECT_EQ(failureNumberOf([&] { destination = storeSingle(Extended(1e30) * 1e30); }), 6);
  EXPECT_EQ(destination, 5);
}

struct WholeCase {
  Extended value;
  int whole;
};

// The range applies to the rounded result: -32768.5 is a tie that goes to the even -32768 and is
// accepted. The value just over one half must give 1; passed through a double it would become
// exactly 0.5 and then 0.
TEST(RoundToWholeTest, RoundsToNearestTiesToEven) {
  const WholeCase cases[] = {
      {1.5, 2},
      {2.5, 2},
      {3.5, 4},
      {-1.5, -2},
      {-2.5, -2},
      {0.5, 0},
      {-0.5, 0},
      {test_support::extendedBits(0x3fff, 0xbfffff29406b2a1b), 1},  // 1.4999999
      {test_support::extendedBits(0x4000, 0xa000006b5fca6af3), 3},  // 2.5000001
      {0, 0},
      {test_support::extendedBits(0x400d, 0xfffecccccccccccd), 32767},  // 32767.4
      {-32768.5, -32768},
      {test_support::extendedBits(0xc00e, 0x8000666666666666), -32768},  // -32768.4
      {32767, 32767},
      {3.0f, 3},
      {test_support::extendedBits(0x3ffe, 0xffffffffffffffff), 1},  // 1 - 2^-64
      {test_support::extendedBits(0x3ffe, 0x8000000000000001), 1},  // just over one half
      {test_support::smallestSubnormal(), 0},
  };
  for (const WholeCase& c : cases) {
    EXPECT_EQ(roundToWhole(c.value), c.whole) << testing::PrintToString(c.value);
  }
}

TEST(RoundToWholeTest, FailsWithSixOutsideSixteenBits) {
  // 32767.5 is a tie whose even neighbour is 32768, so it fails although -32768.5 is accepted.
  // 1e10 is beyond a 32-bit integer and 2^63 beyond a signed 64-bit one, so a conversion that
  // wrapped at either width would show up here.
  const Extended values[] = {32767.5,
                             32768,
                             test_support::extendedBits(0xc00e, 0x8000828f5c28f5c3),  // -32768.51
                             -32769,
                             1e10,
                             test_support::powerOfTwo(63),
                             test_support::largestExtended(),
                             test_support::infinity(),
                             -test_support::infinity(),
                             test_support::undefinedValue()};
  for (const Extended value : values) {
    EXPECT_EQ(failureNumberOf([value] { return roundToWhole(value); }), 6)
        << testing::PrintToString(value);
  }
}

}  // namespace
}  // namespace vexlin
