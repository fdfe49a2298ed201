#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <iomanip>
#include <map>
#include <utility>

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

// Worked values. Several share their focal lengths, so that a table over
// those bfls, in this order, meets the pole before the other rows.
const SeparationCase workedValues[] = {
    {10, 100, 100, 999999, noFailure, 1030},
    {10, 100, 200, 210, noFailure, 1030},
    {10, 100, 150, 310, noFailure, 1030},
    // Q is rounded to single before it multiplies: the closed form
    // rounded once would give 176.666672.
    {10, 100, 250, 176.666656f, noFailure, 1030},
    {10, 100, 300, 160, noFailure, 1030},
    {10, 100, 50, -90, noFailure, 1030},
    {10, 100, -100, 60, noFailure, 1030},
    {-10, 100, 1000, 101.111107f, noFailure, 1030},
    {25, 250, 1000, 358.333313f, noFailure, 1030},
    {1.1f, 2.2f, 3.3f, 7.70000029f, noFailure, 1030},
    {10, 100, 1e30f, 110, noFailure, 1030},
    {10, 100, 0, 0, divisionByZero, 1005},
    {10, 100, 100.000001f, 999999, noFailure, 1030},
    {10, 100, 100.00001f, 1.31072013e9f, noFailure, 1030},
    {0, 100, 100, 999999, noFailure, 1030},
    {0, 100, 200, 0, divisionByZero, 1005},
    {0, 0, 0, 999999, noFailure, 1030},
    {10, 0, 200, 0, divisionByZero, 1005},
    {10, 0, 0, 999999, noFailure, 1030},
    {1e20f, 1e20f, 1.0000001e20f, 0, overflowFailure, 1005},
    {1e-10f, 1e32f, 1.0000001e32f, 0, overflowFailure, 1010},
};

// Checks one worked value against what `separation` gives for it.
template <typename Separation>
void expectWorkedValue(const SeparationCase& c, Separation separation) {
  CurrentStep step;
  if (c.failure == noFailure) {
    const float result = separation(step);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(result), std::bit_cast<std::uint32_t>(c.separation))
        << "got " << result;
  } else {
    EXPECT_EQ(test_support::failureNumberOf([&] { separation(step); }), c.failure);
  }
  EXPECT_EQ(step.number, c.lastStep);
}

class ComputeSeparationTest : public testing::TestWithParam<SeparationCase> {};

TEST_P(ComputeSeparationTest, GivesTheSeparationOrFailsAtItsStep) {
  const SeparationCase& c = GetParam();
  expectWorkedValue(c,
                    [&](CurrentStep& step) { return computeSeparation(c.fa, c.fb, c.bfl, step); });
}

INSTANTIATE_TEST_SUITE_P(WorkedValues, ComputeSeparationTest, testing::ValuesIn(workedValues));

// One formula for each pair of focal lengths, its rows taken in turn as a
// table takes them: the terms kept from row to row, the pole and the rows
// that fail on the way included, change nothing.
TEST(SeparationFormulaTest, GivesEachRowOfATableWhatTheWholeFormulaGives) {
  std::map<std::pair<float, float>, SeparationFormula> formulas;
  for (const SeparationCase& c : workedValues) {
    SCOPED_TRACE(testing::PrintToString(c));
    SeparationFormula& formula = formulas.try_emplace({c.fa, c.fb}, c.fa, c.fb).first->second;
    expectWorkedValue(c, [&](CurrentStep& step) { return formula.at(c.bfl, step); });
  }
}

}  // namespace
}  // namespace vexlin
