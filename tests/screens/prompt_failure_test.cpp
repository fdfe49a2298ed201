#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "screens/calculation_screens.h"
#include "support/core/failure_number.h"
#include "support/core/screen_history.h"
#include "support/core/scripted_keys.h"

namespace vexlin {
namespace {

using test_support::ScreensAtEnter;
using test_support::ScriptedKeys;

using ShowScreen = void (*)(RunContext&);

// The prompts of a calculation screen in the order it asks them: the step
// that asks and the member it updates.
struct Prompt {
  int step;
  float SessionDefaults::*member;
};

struct CalculationScreen {
  const char* name;
  ShowScreen show;
  std::vector<Prompt> prompts;
};

const CalculationScreen calculationScreens[] = {
    {"SeparationTable",
     showSeparationTable,
     {{100, &SessionDefaults::fa},
      {110, &SessionDefaults::fb},
      {120, &SessionDefaults::bflInitial},
      {130, &SessionDefaults::bflFinal},
      {140, &SessionDefaults::bflIncrement}}},
    {"BeamDiameterScreen",
     showBeamDiameterScreen,
     {{310, &SessionDefaults::fa},
      {320, &SessionDefaults::fb},
      {330, &SessionDefaults::bfl},
      {360, &SessionDefaults::inputBeamDiameter},
      {370, &SessionDefaults::testDistance}}},
};

constexpr float remembered = 7;
// With f(a), f(b) and BFL all 1 the separation takes the pole and cannot fail.
constexpr const char* answerBefore = "1";
constexpr const char* beyondSinglePrecision = "1E39";

class PromptFailureTest : public testing::TestWithParam<CalculationScreen> {};

// The prompt runs within its own step, so an entry that cannot be stored is
// reported there; the values answered before it stay stored.
TEST_P(PromptFailureTest, AnEntryBeyondSinglePrecisionFailsWithSixAtThePromptsStep) {
  const CalculationScreen& screen = GetParam();
  for (std::size_t failing = 0; failing < screen.prompts.size(); ++failing) {
    SCOPED_TRACE("step " + std::to_string(screen.prompts[failing].step));
    ScriptedKeys keys;
    for (std::size_t prompt = 0; prompt < failing; ++prompt) keys.line(answerBefore);
    keys.line(beyondSinglePrecision);
    ScreensAtEnter io(keys);
    RunContext run(io, io);
    for (const Prompt& prompt : screen.prompts) run.defaults.*prompt.member = remembered;

    EXPECT_EQ(test_support::failureNumberOf([&] { screen.show(run); }), overflowFailure);
    EXPECT_EQ(run.step.number, screen.prompts[failing].step);
    EXPECT_TRUE(keys.empty());
    for (std::size_t prompt = 0; prompt < screen.prompts.size(); ++prompt) {
      EXPECT_EQ(run.defaults.*screen.prompts[prompt].member, prompt < failing ? 1 : remembered)
          << "member asked at step " << screen.prompts[prompt].step;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, PromptFailureTest, testing::ValuesIn(calculationScreens),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vexlin
