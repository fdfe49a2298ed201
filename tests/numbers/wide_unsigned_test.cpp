/*
 * Checks unsigned 128-bit arithmetic on values made of two 64-bit halves, the high one written
 * first. Products, quotients and shifts are compared with tables of exact results, and one test
 * joins fullProduct, addition and divideWide in a round trip over edge values. The last test
 * covers carries, borrows, ordering and leadingZeros.
 */
#include "numbers/wide_unsigned.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

namespace vexlin {

// Declared in vexlin and not in the unnamed namespace, because GoogleTest finds it by
// argument-dependent lookup, which does not look into an unnamed namespace. The low half is
// printed without leading zeros, so 0x1:0 means 2^64.
void PrintTo(const Unsigned128& value, std::ostream* out) {
  *out << std::hex << "0x" << value.high << ':' << value.low << std::dec;
}

namespace {

constexpr std::uint64_t allOnes = ~std::uint64_t{0};

struct ProductCase {
  std::uint64_t a;
  std::uint64_t b;
  Unsigned128 product;
};

// Each half of each factor at its ends, and carries out of the middle column.
TEST(Unsigned128Test, MultipliesToTheFullProduct) {
  // The square of allOnes is 2^128 - 2^65 + 1, hence a high half of 2^64 - 2 and a low half of 1.
  // For 0x1ffffffff the product is (2^33 - 1) × (2^64 - 2^32 + 1), whose high half is 2^33 - 3 and
  // whose low half is 2^33 + 2^32 - 1.
  const ProductCase cases[] = {
      {0x0, allOnes, {0x0, 0x0}},
      {0x1, allOnes, {0x0, allOnes}},
      {allOnes, allOnes, {0xfffffffffffffffe, 0x1}},
      {0x100000000, 0x100000000, {0x1, 0x0}},
      {0xffffffff, 0xffffffff, {0x0, 0xfffffffe00000001}},
      {0x8000000000000000, 0x2, {0x1, 0x0}},
      {0x8000000000000000, 0x8000000000000000, {0x4000000000000000, 0x0}},
      {0xffffffff00000000, 0xffffffff00000000, {0xfffffffe00000001, 0x0}},
      {0x1ffffffff, 0xffffffff00000001, {0x1fffffffd, 0x2ffffffff}},
      {0x8000000000000001, 0x8000000000000001, {0x4000000000000001, 0x1}},
      {0xfffffffffffffffe, 0x3, {0x2, 0xfffffffffffffffa}},
  };
  for (const ProductCase& c : cases) {
    EXPECT_EQ(fullProduct(c.a, c.b), c.product) << std::hex << c.a << " * " << c.b;
    // The factors are swapped as well, so the two cross products of 32-bit halves change places
    // and an error in just one of them shows.
    EXPECT_EQ(fullProduct(c.b, c.a), c.product) << std::hex << c.b << " * " << c.a;
  }
}

// The quotient has only 64 bits, so in each case the high half of the dividend is below the
// divisor. With divisor 7 the largest dividend is thus 7 × 2^64 - 1, written {0x6, allOnes}, which
// gives allOnes and remainder 6.
struct DivisionCase {
  Unsigned128 dividend;
  std::uint64_t divisor;
  std::uint64_t quotient;
  std::uint64_t remainder;
};

// The largest dividends for each divisor, divisors that need no
// normalizing and ones that need 63 bits of it, and digit estimates that
// must be corrected.
TEST(Unsigned128Test, DividesWithQuotientAndRemainder) {
  const DivisionCase cases[] = {
      {{0x0, 0x0}, 0x1, 0x0, 0x0},
      {{0x0, allOnes}, 0x1, allOnes, 0x0},
      {{0x0, allOnes}, allOnes, 0x1, 0x0},
      {{0xfffffffffffffffe, allOnes}, allOnes, allOnes, 0xfffffffffffffffe},
      {{0xfffffffffffffffe, 0x0}, allOnes, 0xfffffffffffffffe, 0xfffffffffffffffe},
      {{0x7fffffffffffffff, allOnes}, 0x8000000000000000, allOnes, 0x7fffffffffffffff},
      {{0x0, 0x1}, 0x8000000000000000, 0x0, 0x1},
      {{0x2, 0x0}, 0x3, 0xaaaaaaaaaaaaaaaa, 0x2},
      {{0xffffffff, allOnes}, 0x100000000, allOnes, 0xffffffff},
      {{0x100000000, 0x0}, 0x100000001, 0xffffffff00000000, 0x100000000},
      {{0x7fffffffffffffff, 0x8000000000000000}, 0x8000000000000001, 0xfffffffffffffffd, 0x3},
      {{0xfffffffe00000000, 0x0}, 0xffffffff00000000, 0xfffffffefffffffe, 0xfffffffe00000000},
      {{0x80000000fffffffe, allOnes}, 0x80000000ffffffff, allOnes, 0x80000000fffffffe},
      {{0x0, 0x1234}, 0x7, 0x299, 0x5},
      {{0x6, allOnes}, 0x7, allOnes, 0x6},
      {{0xfffffffe, 0xffffffff00000000}, 0xffffffff, 0xfffffffffffffffe, 0xfffffffe},
  };
  for (const DivisionCase& c : cases) {
    const WideQuotient division = divideWide(c.dividend, c.divisor);
    EXPECT_EQ(division.quotient, c.quotient)
        << testing::PrintToString(c.dividend) << " / " << std::hex << c.divisor;
    EXPECT_EQ(division.remainder, c.remainder)
        << testing::PrintToString(c.dividend) << " % " << std::hex << c.divisor;
  }
}

// Every pair of edge values: a × b + r, for the largest and smallest
// remainders r, divides back into b and r.
TEST(Unsigned128Test, DivisionUndoesMultiplicationAtTheEdges) {
  const std::uint64_t edges[] = {1,
                                 2,
                                 3,
                                 0xffffffff,
                                 0x100000000,
                                 0x100000001,
                                 0x7fffffffffffffff,
                                 0x8000000000000000,
                                 0x8000000000000001,
                                 0x80000000ffffffff,
                                 0xffffffff00000000,
                                 0xfffffffeffffffff,
                                 0xfffffffffffffffe,
                                 allOnes};
  for (const std::uint64_t a : edges) {
    for (const std::uint64_t b : edges) {
      // For a = 1 both remainders are 0, and the same division simply runs twice.
      for (const std::uint64_t remainder : {std::uint64_t{0}, a - 1}) {
        // The sum is at most a × b + a - 1, which is below a × 2^64 for any 64-bit b. So it can't
        // overflow 128 bits, and its high half stays below a, as a 64-bit quotient requires.
        const Unsigned128 dividend = fullProduct(a, b) + Unsigned128{remainder};
        const WideQuotient division = divideWide(dividend, a);
        EXPECT_EQ(division.quotient, b) << std::hex << a << " * " << b << " + " << remainder;
        EXPECT_EQ(division.remainder, remainder)
            << std::hex << a << " * " << b << " + " << remainder;
      }
    }
  }
}

struct ShiftCase {
  int bits;
  Unsigned128 left;
  Unsigned128 right;
};

// The counts 0 and 64 matter most: C++ leaves a shift of a 64-bit word by 64 undefined, and moving
// bits between the halves by 64 - bits, or shifting a half by bits, would run into that. At 65 the
// low half moves up whole and then one place further, so 0xc000000000000003 becomes
// 0x8000000000000006 in the high half.
TEST(Unsigned128Test, ShiftsAcrossTheHalves) {
  const Unsigned128 value{0x8000000000000001, 0xc000000000000003};
  const ShiftCase cases[] = {
      {0, value, value},
      {1, {0x0000000000000003, 0x8000000000000006}, {0x4000000000000000, 0xe000000000000001}},
      {63, {0xe000000000000001, 0x8000000000000000}, {0x1, 0x0000000000000003}},
      {64, {0xc000000000000003, 0x0}, {0x0, 0x8000000000000001}},
      {65, {0x8000000000000006, 0x0}, {0x0, 0x4000000000000000}},
      {127, {0x8000000000000000, 0x0}, {0x0, 0x1}},
  };
  for (const ShiftCase& c : cases) {
    EXPECT_EQ(value << c.bits, c.left) << c.bits;
    EXPECT_EQ(value >> c.bits, c.right) << c.bits;
  }
}

TEST(Unsigned128Test, CarriesAndBorrowsBetweenTheHalves) {
  EXPECT_EQ(Unsigned128(0x1, allOnes) + Unsigned128{1}, Unsigned128(0x2, 0x0));
  // Arithmetic wraps modulo 2^128: the carry out of the high half is dropped here, and 0 - 1 below
  // gives all ones.
  EXPECT_EQ(Unsigned128(allOnes, allOnes) + Unsigned128{1}, Unsigned128{});
  EXPECT_EQ(Unsigned128(0x2, 0x0) - Unsigned128{1}, Unsigned128(0x1, allOnes));
  EXPECT_EQ(Unsigned128{} - Unsigned128{1}, Unsigned128(allOnes, allOnes));
  // The high halves are equal, so the low ones decide; in the next line the high half must
  // outweigh a larger low half.
  EXPECT_LT(Unsigned128(0x1, 0x0), Unsigned128(0x1, 0x1));
  EXPECT_LT(Unsigned128(0x0, allOnes), Unsigned128(0x1, 0x0));
  // Zero has no set bit, so the full width is the answer.
  EXPECT_EQ(leadingZeros(Unsigned128{}), 128);
  EXPECT_EQ(leadingZeros(Unsigned128{1}), 127);
  EXPECT_EQ(leadingZeros(Unsigned128(0x1, 0x0)), 63);
}

}  // namespace
}  // namespace vexlin
