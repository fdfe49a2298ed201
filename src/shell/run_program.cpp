#include "shell/run_program.h"

#include "screens/run_context.h"
#include "shell/error_screen.h"
#include "shell/menu.h"
#include "shell/opening_screens.h"

namespace vexlin {

namespace {

// The run's context and error state, from the first step to the last.
class Run {
 public:
  Run(KeySource& keys, Display& display) : context_(keys, display) {}

  int perform() {
    try {
      context_.step.mark(10);
      context_.step.mark(20);
      context_.step.mark(23);
      errorState_.arm();
      recovering([this] { prepareScreens(); });
      // Until an option without a screen is chosen; a failure leaves the
      // choice as it was.
      const MenuOption* chosen = nullptr;
      while (chosen == nullptr || chosen->screen != nullptr) {
        recovering([this, &chosen] { chosen = &chooseAndShow(); });
      }
      context_.step.mark(1500);
      context_.console.show();
      return successStatus;
    } catch (const Failure& failure) {
      // Only a failure that the error screen could not take over gets here.
      reportUnrecoveredFailure(context_.console, failure.number);
      context_.console.show();
      return unrecoveredFailureStatus;
    }
  }

 private:
  // Steps 25 and 27.
  void prepareScreens() {
    context_.step.mark(25);
    context_.console.hideKeyLine();
    highestOption_ = highestMenuOption;
    context_.defaults.menuChoiceText = Text{"1"};
    context_.console.setColours(14, 1);
    context_.step.mark(27);
    showTitleScreen(context_);
  }

  const MenuOption& chooseAndShow() {
    const MenuOption& option = chooseMenuOption(context_, highestOption_);
    if (option.screen != nullptr) option.screen(context_);
    return option;
  }

  // A failure abandons the work by unwinding out of it; the error screen
  // then takes over and the caller goes on at the menu. A failure it cannot
  // take over leaves the run.
  template <typename Work>
  void recovering(Work work) {
    try {
      work();
    } catch (const Failure& failure) {
      if (!errorState_.takeOver(failure.number, context_.step.number)) throw;
      showErrorScreen(context_, errorState_);
    }
  }

  RunContext context_;
  ErrorState errorState_;
  float highestOption_ = 0;
};

}  // namespace

int runProgram(KeySource& keys, Display& display) { return Run(keys, display).perform(); }

}  // namespace vexlin
