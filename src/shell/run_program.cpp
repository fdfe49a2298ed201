#include "shell/run_program.h"

#include "console/console.h"
#include "console/current_step.h"
#include "console/failure.h"
#include "screens/beam_diameter_screen.h"
#include "screens/separation_table.h"
#include "screens/session_defaults.h"
#include "shell/choose_menu_option.h"
#include "shell/error_screen.h"
#include "shell/error_state.h"
#include "shell/title_screen.h"
#include "shell/unrecovered_failure.h"

namespace vexlin {

namespace {

enum MenuOption { separationTableOption = 1, beamDiameterOption = 2, quitOption = 3 };

// The run's one console, remembered values, current step and error state,
// from the first step to the last.
class Run {
 public:
  Run(KeySource& keys, Display& display) : console_(keys, display) {}

  int perform() {
    try {
      step_.mark(10);
      step_.mark(20);
      step_.mark(23);
      errorState_.arm();
      recovering([this] { prepareScreens(); });
      int option = 0;
      while (option != quitOption) {
        recovering([this, &option] { option = chooseAndShow(); });
      }
      step_.mark(1500);
      console_.show();
      return 0;
    } catch (const Failure& failure) {
      // Only a failure that the error screen could not take over gets here.
      reportUnrecoveredFailure(console_, failure.number);
      console_.show();
      return unrecoveredFailureStatus;
    }
  }

 private:
  // Steps 25 and 27.
  void prepareScreens() {
    step_.mark(25);
    console_.hideKeyLine();
    highestOption_ = 3;
    defaults_.menuChoiceText = Text{"1"};
    console_.setColours(14, 1);
    step_.mark(27);
    showTitleScreen(console_, step_);
  }

  int chooseAndShow() {
    const int option = chooseMenuOption(console_, defaults_, step_, highestOption_);
    if (option == separationTableOption) showSeparationTable(console_, defaults_, step_);
    if (option == beamDiameterOption) showBeamDiameterScreen(console_, defaults_, step_);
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
      if (!errorState_.takeOver(failure.number, step_.number)) throw;
      showErrorScreen(console_, step_, errorState_);
    }
  }

  Console console_;
  SessionDefaults defaults_;
  CurrentStep step_;
  ErrorState errorState_;
  float highestOption_ = 0;
};

}  // namespace

int runProgram(KeySource& keys, Display& display) { return Run(keys, display).perform(); }

}  // namespace vexlin
