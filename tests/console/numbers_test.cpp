/*
 * Checks the arithmetic of Extended and its conversion to single precision and to 16-bit whole
 * numbers. Expected values are written as exact powers of two, so a result that is off by one last
 * bit fails. Operations that can fail are wrapped in lambdas and run by failureNumberOf, which
 * gives 0 on success. The failure numbers met here are 5, 6 and 11.
 */
#include "console/numbers.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <limits>

#include "support/failure_number.h"

namespace vexlin {
namespace {

using testing::failureNumberOf;

// These limits and the hexadecimal literals below assume a long double with a 64-bit significand
// and an exponent range reaching 2^16383.
constexpr long double largestExtended = std::numeric_limits<long double>::max();
constexpr long double infiniteExtended = std::numeric_limits<long double>::infinity();
constexpr long double notANumber = std::numeric_limits<long double>::quiet_NaN();

TEST(ExtendedTest, KeepsSixtyFourSignificantBits) {
  // 1 + 2^-63 needs the full 64-bit significand; a double would lose it.
  EXPECT_EQ((Extended(1) + Extended(0x1p-63L)).value(), 1 + 0x1p-63L);
  // Guards the check above, which would also hold if both sides had lost the small term and become
  // 1.
  EXPECT_NE((Extended(1) + Extended(0x1p-63L)).value(), 1);
}

struct RoundingCase {
  const char* name;
  std::function<Extended()> operation;
  long double expected;
};

// Just above 1 the spacing is 2^-63, so adding 2^-64 is an exact tie and the even last bit wins.
// Below 1 the spacing halves, so 1 - 2^-64 is exact and the tie comes at 2^-65. The square of 1 +
// 2^-32 is 1 + 2^-31 + 2^-64, again a tie.
TEST(ExtendedTest, RoundsEachOperationToNearestTiesToEven) {
  const RoundingCase cases[] = {
      {"half an ulp above 1 goes to the even 1", [] { return Extended(1) + 0x1p-64L; }, 1},
      {"half an ulp above an odd last bit goes up",
       [] { return Extended(1 + 0x1p-63L) + 0x1p-64L; }, 1 + 0x1p-62L},
      {"just over half an ulp goes up", [] { return Extended(1) + (0x1p-64L + 0x1p-100L); },
       1 + 0x1p-63L},
      {"a product rounds once: (1+2^-32)^2 ties to even",
       [] { return Extended(1 + 0x1p-32L) * (1 + 0x1p-32L); }, 1 + 0x1p-31L},
      {"below 1 the spacing is finer", [] { return Extended(1) - 0x1p-64L; }, 1 - 0x1p-64L},
      {"a tie below 1 goes to the even 1", [] { return Extended(1) - 0x1p-65L; }, 1},
      {"a quotient", [] { return Extended(1) / 3; }, 1.0L / 3},
      {"single-precision operands widen exactly", [] { return Extended(0.1f) * 1; },
       static_cast<long double>(0.1f)},
  };
  for (const RoundingCase& c : cases) {
    EXPECT_EQ(c.operation().value(), c.expected) << c.name;
  }
}

struct FailureCase {
  const char* name;
  std::function<Extended()> operation;
  int failure;
};

// Overflow of finite operands gives 6. An undefined quotient gives 11 like a division by zero,
// even infinite by infinite, while other undefined results and an undefined operand give 5.
TEST(ExtendedTest, FailsWithTheNumberOfTheFailedOperation) {
  const FailureCase cases[] = {
      {"sum beyond the format", [] { return Extended(largestExtended) + largestExtended; }, 6},
      {"difference beyond the format", [] { return Extended(-largestExtended) - largestExtended; }, 6},
      {"product beyond the format", [] { return Extended(0x1p16000L) * 0x1p1000L; }, 6},
      {"quotient beyond the format", [] { return Extended(largestExtended) / 0.5L; }, 6},
      {"non-zero divided by zero", [] { return Extended(1) / 0; }, 11},
      {"negative divided by negative zero", [] { return Extended(-1) / -0.0L; }, 11},
      {"zero divided by zero", [] { return Extended(0) / 0; }, 11},
      {"infinite divided by infinite", [] { return Extended(infiniteExtended) / infiniteExtended; }, 11},
      {"infinite minus infinite", [] { return Extended(infiniteExtended) - infiniteExtended; }, 5},
      {"zero times infinite", [] { return Extended(0) * infiniteExtended; }, 5},
      {"an undefined operand", [] { return Extended(notANumber) + 1; }, 5},
  };
  for (const FailureCase& c : cases) {
    EXPECT_EQ(failureNumberOf(c.operation), c.failure) << c.name;
  }
}

TEST(ExtendedTest, UnderflowIsNoFailure) {
  EXPECT_EQ(failureNumberOf([] { return Extended(0x1p-16000L) * 0x1p-1000L; }), 0);
  // The exact product, 2^-17000, is far below the smallest subnormal and becomes 0.
  EXPECT_EQ((Extended(0x1p-16000L) * 0x1p-1000L).value(), 0);
}

struct StoreCase {
  const char* name;
  long double value;
  float stored;
};

// Singles just above 1 are 2^-23 apart, so 1 + 2^-24 is a tie. The largest single is 2^128 -
// 2^104, and values rounding to it must stay below 2^128 - 2^103.
TEST(StoreSingleTest, RoundsOnceToNearestTiesToEven) {
  constexpr float largestSingle = std::numeric_limits<float>::max();
  const StoreCase cases[] = {
      {"exact", 12.5L, 12.5f},
      {"tie goes to the even 1", 1 + 0x1p-24L, 1.0f},
      {"tie goes to the even neighbour above", 1 + 0x1p-23L + 0x1p-24L, 1 + 0x1p-22f},
      // Through a double this would first become the tie 1 + 2^-24, then 1.
      {"one rounding, not two", 1 + 0x1p-24L + 0x1p-60L, 1 + 0x1p-23f},
      {"largest single", largestSingle, largestSingle},
      {"just under the half way to 2^128 stays finite", largestSingle + (0x1p103L - 1e20L),
       largestSingle},
      {"2^127", 0x1p127L, 0x1p127f},
      {"a subnormal", 0x1.8p-140L, 0x1.8p-140f},
      {"rounds to the smallest subnormal", 0x1.2p-149L, 0x1p-149f},
      {"too small becomes 0", 1e-50L, 0.0f},
      {"negative", -2.0L / 3, -2.0f / 3},
  };
  for (const StoreCase& c : cases) {
    // Comparing bits also tells 0 from negative zero, which compare equal as floats.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(storeSingle(c.value)),
              std::bit_cast<std::uint32_t>(c.stored))
        << c.name;
  }
}

TEST(StoreSingleTest, FailsWithSixBeyondTheSingleRange) {
  // This is 2^128 - 2^103, an exact tie. The even neighbour would be 2^128, which a single cannot
  // hold, so the store fails.
  constexpr long double halfWayToInfinity =
      static_cast<long double>(std::numeric_limits<float>::max()) + 0x1p103L;
  const long double values[] = {1e39L,    -1e39L,    halfWayToInfinity, 0x1p128L,
                                largestExtended, infiniteExtended, -infiniteExtended,         notANumber};
  for (const long double value : values) {
    EXPECT_EQ(failureNumberOf([value] { return storeSingle(value); }), 6) << value;
  }
}

TEST(StoreSingleTest, DestinationKeepsItsValueOnFailure) {
  float destination = 5;
  // The product 1e60 fits the extended format, so the failure comes from the store, before the
  // assignment takes place.
  EXPECT_EQ(failureNumberOf([&] { destination = storeSingle(Extended(1e30L) * 1e30L); }), 6);
  EXPECT_EQ(destination, 5);
}

struct WholeCase {
  long double value;
  int whole;
};

// The range applies to the rounded result: -32768.5 is a tie that goes to the even -32768 and is
// accepted.
TEST(RoundToWholeTest, RoundsToNearestTiesToEven) {
  const WholeCase cases[] = {
      {1.5L, 2},           {2.5L, 2},      {3.5L, 4},         {-1.5L, -2},
      {-2.5L, -2},         {0.5L, 0},      {-0.5L, 0},        {1.4999999L, 1},
      {2.5000001L, 3},     {0, 0},         {32767.4L, 32767}, {-32768.5L, -32768},
      {-32768.4L, -32768}, {32767, 32767}, {3.0f, 3},         {1.0L - 0x1p-64L, 1},
  };
  for (const WholeCase& c : cases) {
    EXPECT_EQ(roundToWhole(c.value), c.whole) << c.value;
  }
}

TEST(RoundToWholeTest, FailsWithSixOutsideSixteenBits) {
  // 32767.5 is a tie that goes to the even 32768, one past the top, while -32768.51 rounds to
  // -32769.
  const long double values[] = {32767.5L, 32768,     -32768.51L, -32769,
                                1e10L,    infiniteExtended, -infiniteExtended, notANumber};
  for (const long double value : values) {
    EXPECT_EQ(failureNumberOf([value] { return roundToWhole(value); }), 6) << value;
  }
}

}  // namespace
}  // namespace vexlin
