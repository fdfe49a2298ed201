/*
 * Decides whether a failure can be reported on screen, and draws that report. A successful
 * takeOver stores the number and step that showErrorScreen then reads, so it has to come first.
 */
#include "shell/error_screen.h"

#include <string>

#include "entry/ask_number.h"

namespace vexlin {

namespace {
constexpr const char* errorLabel = "Error No.";
constexpr const char* locationLabel = "has occurred at location";
constexpr const char* startOverPrompt = "Press <ENTER> to start over";
}  // namespace

bool ErrorState::takeOver(int failureNumber, int location) {
  // A failure raised while the error screen is up is refused, which prevents reports from nesting.
  // Number 240 is the last one accepted.
  if (!armed_ || reporting_ || failureNumber >= firstUnrecoverableNumber) return false;
  reporting_ = true;
  errorNumber_ = failureNumber;
  location_ = location;
  return true;
}

void ErrorState::clear() {
  reporting_ = false;
  errorNumber_ = 0;
  location_ = 0;
}

void showErrorScreen(RunContext& run, ErrorState& state) {
  Console& console = run.console;
  run.step.mark(3000);
  console.clearScreen();
  console.placeCursor(10, 15);
  console.writeText(errorLabel);
  writeNumber(console, Extended(state.errorNumber()), singleDigits);
  console.writeText(locationLabel);
  writeNumber(console, Extended(state.location()), doubleDigits);
  console.endLine();

  run.step.mark(3010);
  console.placeCursor(20, 10);
  console.readEntry(startOverPrompt);

  run.step.mark(3020);
  // Cleared only after Enter, so the state counts as reporting for as long as the screen waits.
  state.clear();
}

void reportUnrecoveredFailure(Console& console, int failureNumber) {
  console.setColours(7, 0);
  console.endLine();
  console.writeText("vexlin: failure " + std::to_string(failureNumber) + " not recovered");
}

}  // namespace vexlin
