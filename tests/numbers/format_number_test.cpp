#include "numbers/format_number.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <thread>
#include <vector>

#include "numbers/wide_unsigned.h"
#include "support/core/extended_values.h"
#include "support/core/failure_number.h"
#include "support/core/reference_format.h"

namespace vexlin {
namespace {

using test_support::extendedBits;
using test_support::failureNumberOf;

struct FormatCase {
  Extended value;
  int digits;
  const char* text;
};

void PrintTo(const FormatCase& c, std::ostream* os) {
  *os << testing::PrintToString(c.value) << " with " << c.digits << " digits";
}

class FormatNumberTest : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatNumberTest, WritesTheDisplayForm) {
  EXPECT_EQ(formatNumber(GetParam().value, GetParam().digits), GetParam().text);
}

// Single-precision values, as every stored number is.
const FormatCase sevenDigitCases[] = {
    {0.0f, 7, " 0 "},
    {-0.0f, 7, " 0 "},
    {1.0f, 7, " 1 "},
    {-1.0f, 7, "-1 "},
    {12.5f, 7, " 12.5 "},
    {0.5f, 7, " .5 "},
    {-0.5f, 7, "-.5 "},
    {0.25f, 7, " .25 "},
    {1.01f, 7, " 1.01 "},
    {100.0f / 3, 7, " 33.33333 "},
    {2.0f / 3, 7, " .6666667 "},
    {999999.0f, 7, " 999999 "},
    {1234567.0f, 7, " 1234567 "},
    {1234567.5f, 7, " 1234568 "},
    {9999999.0f, 7, " 9999999 "},
    {10000000.0f, 7, " 1E+7 "},
    {12345678.0f, 7, " 1.234568E+7 "},
    {1E+20f, 7, " 1E+20 "},
    {0x1p127f, 7, " 1.701412E+38 "},
    {0.0001f, 7, " .0001 "},
    {0.0000012f, 7, " .0000012 "},
    {0.0000001f, 7, " .0000001 "},
    {0.00000123f, 7, " 1.23E-6 "},
    {0.00000015f, 7, " 1.5E-7 "},
    {0.00000001f, 7, " 1E-8 "},
    {-0.001234f, 7, "-.001234 "},
    // An exact tie rounds away from zero, where printf would go to the even 1234568.
    {1234568.5f, 7, " 1234569 "},
    {-1234568.5f, 7, "-1234569 "},
    {12345685.0f, 7, " 1.234569E+7 "},
    {120.0f, 7, " 120 "},
    {1.5e7f, 7, " 1.5E+7 "},
    {std::numeric_limits<float>::max(), 7, " 3.402823E+38 "},
    {std::numeric_limits<float>::min(), 7, " 1.175494E-38 "},
    {std::numeric_limits<float>::denorm_min(), 7, " 1.401298E-45 "},
    // Either side of the largest power of five that one 64-bit word holds.
    {1.5e-20f, 7, " 1.5E-20 "},
    {9e-21f, 7, " 9E-21 "},
    {0x1.fffffep116f, 7, " 1.661535E+35 "},
    {0x1p117f, 7, " 1.661535E+35 "},
};

INSTANTIATE_TEST_SUITE_P(SevenDigits, FormatNumberTest, testing::ValuesIn(sevenDigitCases));

const FormatCase extendedCases[] = {
    {1005, 16, " 1005 "},
    {1005, 7, " 1005 "},
    {extendedBits(0x3ffd, 0xaaaaaaaaaaaaaaab), 16, " .3333333333333333 "},  // 1/3
    {extendedBits(0xbffe, 0xaaaaaaaaaaaaaaab), 16, "-.6666666666666667 "},  // -2/3
    {123456789, 16, " 123456789 "},
    {123456789, 7, " 1.234568E+8 "},
    {test_support::wholeNumber(9999999999999999), 16, " 9999999999999999 "},
    {1e16, 16, " 1E+16 "},
    {extendedBits(0x3fc9, 0xe69594bec44de15b), 16, " .0000000000000001 "},  // 1E-16
    {extendedBits(0x3fc7, 0x8a59bfa5a8fb8737), 16, " 1.5E-17 "},            // 1.5E-17
    // Ties at the digit after the last, away from zero.
    {1234567890123456.5, 16, " 1234567890123457 "},
    {9999999.5, 7, " 1E+7 "},
    {extendedBits(0x3feb, 0x8637bcab9cfe4f31), 7, " .000001 "},  // .00000099999996
    // 12345675 × 10^17, a tie in all 64 bits, and the value below it.
    {extendedBits(0x404f, 0x82b704e6538658b7), 7, " 1.234568E+24 "},
    {extendedBits(0x404f, 0x82b704e6538658b6), 7, " 1.234567E+24 "},
    {extendedBits(0x4061, 0xaaaaaaaaaaaaaaab), 16, " 4.225502000760765E+29 "},  // 2^100 / 3
    {extendedBits(0x4020, 0x9502f90000000001), 7, " 1E+10 "},                   // 10^10 + 2^-30
    // The smallest normal single and the largest power of two below it.
    {std::numeric_limits<float>::min(), 16, " 1.175494350822288E-38 "},
    {0x1p-127f, 16, " 5.877471754111438E-39 "},
    {test_support::largestExtended(), 16, " 1.189731495357232E+4932 "},
    {test_support::largestExtended(), 7, " 1.189731E+4932 "},
    {test_support::smallestNormal(), 7, " 3.362103E-4932 "},
    {-test_support::smallestSubnormal(), 16, "-3.645199531882475E-4951 "},
    {test_support::smallestSubnormal(), 7, " 3.6452E-4951 "},
    // A pseudo-denormal, which the x87 unit reads as the smallest normal.
    {extendedBits(0x0000, 0x8000000000000000), 7, " 3.362103E-4932 "},
};

INSTANTIATE_TEST_SUITE_P(Extended, FormatNumberTest, testing::ValuesIn(extendedCases));

// The encodings the x87 unit refuses are undefined too, told from their bits
// as every other value: an unnormal, a pseudo-infinity, a pseudo-NaN.
TEST(FormatNumberFailureTest, InfiniteOrUndefinedFailsWithSix) {
  const Extended values[] = {test_support::infinity(), -test_support::infinity(),
                             test_support::undefinedValue(), extendedBits(0x3fff, 1),
                             extendedBits(0x7fff, 0), extendedBits(0xffff, 5)};
  for (const Extended value : values) {
    EXPECT_EQ(failureNumberOf([value] { return formatNumber(value, 7); }), 6);
  }
}

// A single's text from its own bits, at the edges of its format that the
// sampled sweep may pass over: zero of either sign, the subnormals, the
// largest value; and its failures.
TEST(NumberTextOfASingleTest, IsTheReferenceTextAtTheEdgesAndFailsOnNoNumber) {
  using Limits = std::numeric_limits<float>;
  const float values[] = {0.0f,
                          -0.0f,
                          Limits::denorm_min(),
                          -Limits::denorm_min(),
                          Limits::min(),
                          0x1.fffffcp-127f,
                          Limits::max(),
                          -Limits::max()};
  for (const float value : values) {
    for (const int digits : {7, 16}) {
      EXPECT_EQ(numberText(value, digits).view(),
                test_support::referenceFormatNumber(value, digits))
          << value << " with " << digits << " digits";
    }
  }
  for (const float value : {Limits::infinity(), -Limits::infinity(), Limits::quiet_NaN()}) {
    EXPECT_EQ(failureNumberOf([value] { return numberText(value, 7); }), 6) << value;
  }
}

struct SweepCase {
  std::uint32_t stride;  // a prime, so the sample spreads over every exponent
  int digits;
};

TEST(FormatNumberSweepTest, AgreesWithTheExactReferenceOnSampledSingles) {
  const SweepCase cases[] = {{1999, 7}, {40009, 16}};
  const int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  for (const SweepCase& c : cases) {
    const test_support::FormatSweep sweep =
        test_support::sweepSinglePatterns(c.stride, c.digits, threads);
    EXPECT_GT(sweep.checked, (std::uint64_t{1} << 32) / c.stride / 2);
    EXPECT_EQ(sweep.mismatches, 0u) << c.digits << " digits";
    for (const test_support::FormatMismatch& mismatch : sweep.firstMismatches) {
      ADD_FAILURE() << std::hex << mismatch.pattern << ": expected \"" << mismatch.expected
                    << "\", got \"" << mismatch.actual << '"';
    }
  }
}

// Whether 10^decimal <= 2^binary, exactly: 10^k is 5^k × 2^k, and the bit
// widths of the powers of five place them between powers of two.
class PowerComparison {
 public:
  explicit PowerComparison(int largestPowerOfFive) {
    WideUnsigned power(1);
    for (int n = 0; n <= largestPowerOfFive; ++n) {
      fiveWidths_.push_back(power.bitWidth());
      power.multiplyByPowerOfFive(1);
    }
  }

  bool tenToAtMostTwoTo(int decimal, int binary) const {
    // 5^k <= 2^m: 5^k for k > 0 is no power of two, so it is below 2^m
    // exactly when it has at most m bits.
    if (decimal >= 0) {
      const int m = binary - decimal;
      return decimal == 0 ? m >= 0 : m >= fiveWidths_.at(decimal);
    }
    // 2^m <= 5^k: m is at most the position of its top bit.
    return decimal - binary <= fiveWidths_.at(-decimal) - 1;
  }

 private:
  std::vector<int> fiveWidths_;
};

TEST(FloorLog10OfPowerOfTwoTest, IsExactOverItsWholeRange) {
  // 10^4968 is the first power of ten above 2^16500.
  const PowerComparison compare(4968);
  int mismatches = 0;
  for (int power = -floorLog10ExactLimit; power <= floorLog10ExactLimit; ++power) {
    const int floor = floorLog10OfPowerOfTwo(power);
    if (compare.tenToAtMostTwoTo(floor, power) && !compare.tenToAtMostTwoTo(floor + 1, power)) {
      continue;
    }
    if (++mismatches <= 5) ADD_FAILURE() << "2^" << power << " gives " << floor;
  }
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace vexlin
