#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <iomanip>

#include "console/console.h"
#include "optics/optics.h"
#include "support/core/failure_number.h"

namespace vexlin {
namespace {

constexpr int noFailure = 0;

struct SeparationCase {
  float fa;
  float fb;
  float bfl;
  float separation;  // compared bit for bit when nothing fails
  int failure;
  int lastStep;  // the step marked last: 1030 when the result is returned
};

void PrintTo(const SeparationCase& c, std::ostream* os) {
  *os << std::setprecision(9) << "fa=" << c.fa << " fb=" << c.fb << " bfl=" << c.bfl;
}

class ComputeSeparationTest : public testing::TestWithParam<SeparationCase> {};

TEST_P(ComputeSeparationTest, GivesTheSeparationOrFailsAtItsStep) {
  const SeparationCase& c = GetParam();
  CurrentStep step;
  if (c.failure == noFailure) {
    const float separation = computeSeparation(c.fa, c.fb, c.bfl, step);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(separation), std::bit_cast<std::uint32_t>(c.separation))
        << "got " << separation;
  } else {
    EXPECT_EQ(test_support::failureNumberOf([&] { computeSeparation(c.fa, c.fb, c.bfl, step); }),
              c.failure);
  }
  EXPECT_EQ(step.number, c.lastStep);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedValues, ComputeSeparationTest,
    testing::Values(SeparationCase{10, 100, 200, 210, noFailure, 1030},
                    SeparationCase{10, 100, 150, 310, noFailure, 1030},
                    // Q is rounded to single before it multiplies: the closed form
                    // rounded once would give 176.666672.
                    SeparationCase{10, 100, 250, 176.666656f, noFailure, 1030},
                    SeparationCase{10, 100, 300, 160, noFailure, 1030},
                    SeparationCase{10, 100, 50, -90, noFailure, 1030},
                    SeparationCase{10, 100, -100, 60, noFailure, 1030},
                    SeparationCase{-10, 100, 1000, 101.111107f, noFailure, 1030},
                    SeparationCase{25, 250, 1000, 358.333313f, noFailure, 1030},
                    SeparationCase{1.1f, 2.2f, 3.3f, 7.70000029f, noFailure, 1030},
                    SeparationCase{10, 100, 1e30f, 110, noFailure, 1030},
                    SeparationCase{10, 100, 100, 999999, noFailure, 1030},
                    SeparationCase{0, 100, 100, 999999, noFailure, 1030},
                    SeparationCase{0, 0, 0, 999999, noFailure, 1030},
                    SeparationCase{10, 100, 100.000001f, 999999, noFailure, 1030},
                    SeparationCase{10, 100, 100.00001f, 1.31072013e9f, noFailure, 1030},
                    SeparationCase{0, 100, 200, 0, divisionByZero, 1005},
                    SeparationCase{10, 100, 0, 0, divisionByZero, 1005},
                    SeparationCase{10, 0, 200, 0, divisionByZero, 1005},
                    SeparationCase{1e20f, 1e20f, 1.0000001e20f, 0, overflowFailure, 1005},
                    SeparationCase{1e-10f, 1e32f, 1.0000001e32f, 0, overflowFailure, 1010}));

}  // namespace
}  // namespace vexlin
