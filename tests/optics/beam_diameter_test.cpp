/*
 * Checks the beam widths computed for a pair of lenses, bit for bit against worked values. The
 * separation from computeSeparation feeds computeOutputDiameter, and both results are inputs of
 * computeDiameterAt. Each call also takes a CurrentStep, and the tests read its number afterwards
 * to see which step was reached, even when the calculation failed there.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "console/console.h"
#include "optics/optics.h"
#include "support/core/failure_number.h"

namespace vexlin {
namespace {

// Stricter than EXPECT_FLOAT_EQ, which accepts a few units in the last place: one differing bit
// fails here, and 0 differs from -0.
testing::AssertionResult sameBits(float actual, float expected) {
  if (std::bit_cast<std::uint32_t>(actual) == std::bit_cast<std::uint32_t>(expected)) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << "got " << testing::PrintToString(actual) << ", expected "
                                     << testing::PrintToString(expected);
}

struct Expander {
  char name;
  float fa;
  float fb;
  float bfl;
  float inputBeamDiameter;
  float separation;
  float outputBeamDiameter;
};

// Row A by hand: 1/100 - 1/600 is 1/120, so the separation is 20 + 120 = 140, and the output width
// is 2 × (140 - 20) / 20 = 12. In row E fb equals bfl, that difference is 0, and the expected
// separation is the finite 999999.
constexpr Expander expanders[] = {
    {'A', 20, 100, 600, 2, 140, 12},
    {'B', -25, 100, 200, 2, 175, 16},
    {'C', 10, 50, 500, 1.5f, 65.5555573f, 8.33333397f},
    {'D', 20, 100, -50, 3, 53.3333359f, 5.00000048f},
    {'E', 20, 100, 100, 2, 999999, 9.99978984e4f},
};

const Expander& expander(char name) {
  for (const Expander& e : expanders) {
    if (e.name == name) return e;
  }
  throw std::invalid_argument("no such expander");
}

TEST(ComputeOutputDiameterTest, GivesTheWidthAtTheOutputLensForEveryExpander) {
  for (const Expander& e : expanders) {
    SCOPED_TRACE(e.name);
    CurrentStep step;
    const float separation = computeSeparation(e.fa, e.fb, e.bfl, step);
    EXPECT_TRUE(sameBits(separation, e.separation));
    // Takes the separation just computed and not the one in the table, so the two functions are
    // checked as a chain.
    EXPECT_TRUE(sameBits(computeOutputDiameter(separation, e.fa, e.inputBeamDiameter, step),
                         e.outputBeamDiameter));
    EXPECT_EQ(step.number, 380);
  }
}

TEST(ComputeOutputDiameterTest, IgnoresTheSignOfTheInputBeam) {
  CurrentStep step;
  // With -2 the cone formula gives -2 × 120 / 20 = -12, and the expected width is its magnitude.
  EXPECT_TRUE(sameBits(computeOutputDiameter(140, 20, -2, step), 12));
}

struct TestLocation {
  char expander;
  float testDistance;
  int step;
  float diameterAtTest;
};

void PrintTo(const TestLocation& c, std::ostream* os) {
  *os << c.expander << " at " << c.testDistance;
}

class ComputeDiameterAtTest : public testing::TestWithParam<TestLocation> {};

// Up to and including the output lens the width follows the input cone at step 400; beyond it the
// output cone applies at step 410. The separation and output width come from the table, so an
// error in the functions that compute them does not spread here.
TEST_P(ComputeDiameterAtTest, TakesTheConeOfItsSideOfTheOutputLens) {
  const TestLocation& c = GetParam();
  const Expander& e = expander(c.expander);
  CurrentStep step;
  EXPECT_TRUE(sameBits(computeDiameterAt(c.testDistance, e.separation, e.fa, e.bfl,
                                         e.inputBeamDiameter, e.outputBeamDiameter, step),
                       c.diameterAtTest));
  EXPECT_EQ(step.number, c.step);
}

// For A, distance 10 gives 2 × |10 - 20| / 20 = 1. Distance 440 lies past the lens at 140, and the
// focus is at 140 + 600 = 740, so the width is 12 × 300 / 600 = 6. For C, 65.55556f is the same
// single as the separation and still counts as step 400, while 65.55557f is already past it.
INSTANTIATE_TEST_SUITE_P(
    WorkedValues, ComputeDiameterAtTest,
    testing::Values(TestLocation{'A', -20, 400, 4}, TestLocation{'A', 0, 400, 2},
                    TestLocation{'A', 10, 400, 1}, TestLocation{'A', 20, 400, 0},
                    TestLocation{'A', 140, 400, 12}, TestLocation{'A', 140.0001f, 410, 11.9999981f},
                    TestLocation{'A', 440, 410, 6}, TestLocation{'A', 740, 410, 0},
                    TestLocation{'A', 940, 410, 4}, TestLocation{'B', -25, 400, 0},
                    TestLocation{'B', 100, 400, 10}, TestLocation{'B', 275, 410, 8},
                    TestLocation{'B', 375, 410, 0}, TestLocation{'B', 475, 410, 8},
                    TestLocation{'C', 30, 400, 3}, TestLocation{'C', 65.55556f, 400, 8.33333397f},
                    TestLocation{'C', 65.55557f, 410, 8.33333397f},
                    TestLocation{'C', 300, 410, 4.42592621f}, TestLocation{'D', 50, 400, 4.5f},
                    TestLocation{'D', 200, 410, 19.6666679f}, TestLocation{'E', 50, 400, 3},
                    TestLocation{'E', 1e6f, 410, 9.89979219e4f}));

struct FailingDiameter {
  const char* what;
  int failure;
  int step;
  // A plain function pointer is enough, since the lambdas below capture nothing; the step is
  // passed in so that the test can read it after the failure.
  float (*compute)(CurrentStep&);
};

void PrintTo(const FailingDiameter& c, std::ostream* os) { *os << c.what; }

class BeamDiameterFailureTest : public testing::TestWithParam<FailingDiameter> {};

// The step has to be set before the calculation that fails, or its number would still be that of
// an earlier step.
TEST_P(BeamDiameterFailureTest, FailsAtTheStepThatMeetsIt) {
  const FailingDiameter& c = GetParam();
  CurrentStep step;
  EXPECT_EQ(test_support::failureNumberOf([&] { c.compute(step); }), c.failure);
  EXPECT_EQ(step.number, c.step);
}

// 0/0 counts as division by zero, like any other zero divisor here. The input cone case puts the
// test distance exactly at the separation to stay on step 400, where 10 × 3e38 exceeds a single.
// In the last case the distance to the focus is about 1, and 1 / 1e-30 × 1e10 is about 1e40.
INSTANTIATE_TEST_SUITE_P(
    ZeroDivisorsAndOverflows, BeamDiameterFailureTest,
    testing::Values(
        FailingDiameter{"fa 0", divisionByZero, 380,
                        [](CurrentStep& s) { return computeOutputDiameter(999999, 0, 2, s); }},
        FailingDiameter{"fa 0 with separation 0: 0/0", divisionByZero, 380,
                        [](CurrentStep& s) { return computeOutputDiameter(0, 0, 2, s); }},
        FailingDiameter{
            "bfl 0 beyond the output lens", divisionByZero, 410,
            [](CurrentStep& s) { return computeDiameterAt(1e7f, 999999, 20, 0, 2, 2, s); }},
        FailingDiameter{"output diameter beyond single", overflowFailure, 380,
                        [](CurrentStep& s) { return computeOutputDiameter(3e38f, 1, 10, s); }},
        FailingDiameter{
            "input cone beyond single", overflowFailure, 400,
            [](CurrentStep& s) { return computeDiameterAt(3e38f, 3e38f, 1, 1, 10, 1, s); }},
        FailingDiameter{"output cone beyond single", overflowFailure, 410, [](CurrentStep& s) {
                          return computeDiameterAt(2, 1, 1, 1e-30f, 1, 1e10f, s);
                        }}));

}  // namespace
}  // namespace vexlin
