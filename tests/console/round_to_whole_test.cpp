/*
 * Checks how roundToWhole turns a long double into a whole number of sixteen bits. One table pairs
 * values with their results, the other holds values that must end in failure 6.
 */
#include "console/numbers.h"

#include <gtest/gtest.h>

#include <limits>

#include "support/failure_number.h"

namespace vexlin {
namespace {

using testing::failureNumberOf;

struct WholeCase {
  long double value;
  int whole;
};

// Ties decide the lower edge: -32768.5 lies halfway, goes to the even -32768 and so still fits.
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

// The range applies after rounding: 32767.5 ties to the even 32768 and fails, while 32767.4 gives
// 32767.
TEST(RoundToWholeTest, FailsWithSixOutsideSixteenBits) {
  const long double values[] = {32767.5L,
                                32768,
                                -32768.51L,
                                -32769,
                                1e10L,
                                std::numeric_limits<long double>::infinity(),
                                -std::numeric_limits<long double>::infinity(),
                                std::numeric_limits<long double>::quiet_NaN()};
  for (const long double value : values) {
    EXPECT_EQ(failureNumberOf([value] { return roundToWhole(value); }), 6) << value;
  }
}

}  // namespace
}  // namespace vexlin
