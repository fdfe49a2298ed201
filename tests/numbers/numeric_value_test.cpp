/*
 * Checks numericValue, which reads a number from the start of a text, ignores what follows it and
 * gives 0 where no number begins. Decimal and &-prefixed texts share one parameterized test.
 * Separate tests cover the small exponents that fail and the way through storeSingle, where a
 * value that was read without trouble can still be too large.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "numbers/numbers.h"
#include "support/core/extended_values.h"
#include "support/core/failure_number.h"

namespace vexlin {
namespace {

using test_support::extendedBits;
using test_support::failureNumberOf;

struct ValueCase {
  Text text;
  Extended value;
};

void PrintTo(const ValueCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class NumericValueTest : public testing::TestWithParam<ValueCase> {};

TEST_P(NumericValueTest, ReadsTheNumberAtTheStart) {
  const Extended value = numericValue(GetParam().text);
  EXPECT_EQ(value, GetParam().value);
  // Needed besides the equality, since 0 and -0 compare equal: the text "-0" has to read as a
  // positive zero.
  EXPECT_EQ(test_support::isNegative(value), test_support::isNegative(GetParam().value));
}

// The expected values are the extended values nearest to the decimal ones,
// or the digits times (or over) the nearest power of ten, by their bits.
const ValueCase decimalCases[] = {
    {"12abc", 12},
    {"abc", 0},
    {".5", 0.5},
    {"-.5e1", -5},
    {"1D2", 100},
    {"1.2.3", extendedBits(0x3fff, 0x999999999999999a)},
    {"1E39", extendedBits(0x4080, 0xbc143fa4e250eb31)},
    {"1E5000", 0x1p127},
    {"-1E5000", -0x1p127},
    {"1E4932", 0x1p127},
    {"9.99E4931", extendedBits(0x7ffe, 0xd6f59cfa9996639c)},
    {"0E9999", 0},
    {"-0", 0},
    {"000.000", 0},
    {"1 000", 1},
    {"", 0},
    {"-", 0},
    {"+", 0},
    {".", 0},
    {"-.", 0},
    {"E5", 0},
    {".E5", 0},
    {"+-1", 0},
    {" \t\n42", 42},
    {"\r5", 0},
    {"+7", 7},
    {"1E", 1},
    {"1e+", 1},
    {"1e-2", extendedBits(0x3ff8, 0xa3d70a3d70a3d70a)},
    {"2d-1", extendedBits(0x3ffc, 0xcccccccccccccccd)},
    {"2D+1", 20},
    {"1e2e3", 100},
    {"1E-2.5", extendedBits(0x3ff8, 0xa3d70a3d70a3d70a)},
    {"000123.4500", extendedBits(0x4005, 0xf6e6666666666666)},
    {"0.00123", extendedBits(0x3ff5, 0xa137f38c5436b8fa)},
    {"1E99999", 0x1p127},
    {"1E-99999", 0},
    {"1E-4934", 0},
    {"1E-4932", extendedBits(0x0000, 0x261247c8f29357f0)},  // subnormal
    {"123456789012345678E-4932", extendedBits(0x0038, 0x8274be46afb9fee6)},
    // Digits after the eighteenth count for the magnitude only.
    {"1234567890123456789", test_support::wholeNumber(1234567890123456780)},
    {"12345678901234567891234", extendedBits(0x4048, 0xa750ad939d9c5039)},
    {"0.9999999999999999999999", extendedBits(0x3ffe, 0xffffffffffffffee)},
    {"123456789012345678.9", test_support::wholeNumber(123456789012345678)},
};

// Too large an exponent does not fail but gives 2^127 with the sign of the text. It starts at
// 1E4932, although 10^4932 would fit Extended, while 9.99E4931 is still read as it stands. Zero
// digits stay 0 whatever the exponent. Spaces, tabs and line feeds before the number are skipped,
// a carriage return is not.
INSTANTIATE_TEST_SUITE_P(Decimal, NumericValueTest, testing::ValuesIn(decimalCases));

// A bare & means octal, as &O and &Q do, so &17 is 15. Reading stops at the first digit outside
// the radix: &18 gives 1. The result is a signed 16-bit pattern, so &HFFFF is -1; a value needing
// more bits gives 0, but leading zeros don't count towards them.
const ValueCase radixCases[] = {
    {"&H1F", 31},      {"&h1f", 31},   {"&17", 15},        {"&B101", 5},
    {"&b102", 2},      {"&O777", 511}, {"&o10", 8},        {"&Q10", 8},
    {"&q7", 7},        {"&18", 1},     {"&9", 0},          {"&", 0},
    {"&H", 0},         {"&HG", 0},     {"&HFFFF", -1},     {"&H8000", -32768},
    {"&H7FFF", 32767}, {"&H10000", 0}, {"&H0000FFFF", -1}, {"&B11111111111111111", 0},
    {"&177777", -1},   {"  &H10", 16},
};

INSTANTIATE_TEST_SUITE_P(Radix, NumericValueTest, testing::ValuesIn(radixCases));

// 1E-4933 is 0.1E-4932, so P is -4932 and one digit is used: the divisor would be 10^4933, too
// large for Extended. In 10E-4933 the trailing zero counts as a digit, so P = -4931 with two
// digits leads to the same power.
TEST(NumericValueFailureTest, FailsWhenThePowerOfTenIsBeyondTheFormat) {
  // The power of ten divided by is 10^-(P - digits used), P the exponent of 0.ddd.
  const Text failing[] = {"1E-4933",   "12E-4934", "0.1E-4932",
                          ".01E-4931", "10E-4933", "-1.5E-4932"};
  for (const Text& text : failing) {
    EXPECT_EQ(failureNumberOf([&] { return numericValue(text); }), 6) << text;
  }
  // 1E-4932 needs only 10^4932, which fits. The nineteen-digit text has P = -4914 and uses
  // eighteen digits, which gives 10^4932 again. 1E-4934 and 1E-9999 have a still smaller P and are
  // read without a failure.
  const Text reading[] = {"1E-4932", "1E-4934", "1234567890123456789E-4933", "1E-9999"};
  for (const Text& text : reading) {
    EXPECT_EQ(failureNumberOf([&] { return numericValue(text); }), 0) << text;
  }
}

struct StoredCase {
  Text text;
  float stored;
};

TEST(NumericValueStoreTest, StoresTheNearestSingle) {
  const StoredCase cases[] = {
      {"100.000001", 100.0f}, {"65.55556", 65.5555573f}, {"140.0001", 140.000107f},
      {"1E-50", 0.0f},        {"1E5000", 0x1p127f},      {"3.4028235E38", 3.4028235e38f},
      {"1.4E-45", 0x1p-149f},
  };
  for (const StoredCase& c : cases) {
    EXPECT_EQ(std::bit_cast<std::uint32_t>(storeSingle(numericValue(c.text))),
              std::bit_cast<std::uint32_t>(c.stored))
        << c.text;
  }
  // 1E39 is a valid Extended, so it is the store that fails, whereas the far larger 1E5000 above
  // stores because it was read as 2^127.
  EXPECT_EQ(failureNumberOf([] { return storeSingle(numericValue("1E39")); }), 6);
  EXPECT_EQ(failureNumberOf([] { return storeSingle(numericValue("-3.5E38")); }), 6);
}

}  // namespace
}  // namespace vexlin
