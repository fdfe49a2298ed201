#include "shell/error_screen.h"

namespace vexlin {

namespace {
constexpr const char* errorLabel = "Error No.";
constexpr const char* locationLabel = "has occurred at location";
constexpr const char* startOverPrompt = "Press <ENTER> to start over";
}  // namespace

void showErrorScreen(Console& console, CurrentStep& step, ErrorState& state) {
  step.mark(3000);
  console.clearScreen();
  console.placeCursor(10, 15);
  console.writeText(errorLabel);
  console.writeNumber(state.errorNumber(), 7);
  console.writeText(locationLabel);
  console.writeNumber(state.location(), 16);
  console.endLine();

  step.mark(3010);
  console.placeCursor(20, 10);
  console.readEntry(startOverPrompt);

  step.mark(3020);
  state.clear();
}

}  // namespace vexlin
