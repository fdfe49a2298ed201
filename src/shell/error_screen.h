#pragma once

#include "screens/run_context.h"

namespace vexlin {

// Whether the error screen may take over a failure, and which failure it is
// reporting. Armed once for the rest of the run; reporting from the failure
// taken over until the screen is dismissed.
class ErrorState {
 public:
  // Failures from this number up are never recoverable.
  static constexpr int firstUnrecoverableNumber = 241;

  void arm() { armed_ = true; }

  // Takes the failure over for reporting, unless the screen is not armed, is
  // already reporting or the failure is unrecoverable: then false, and the
  // state is unchanged.
  bool takeOver(int failureNumber, int location);

  // The failure has been dealt with; the screen stays armed.
  void clear();

  bool armed() const { return armed_; }
  bool reporting() const { return reporting_; }
  int errorNumber() const { return errorNumber_; }
  int location() const { return location_; }

 private:
  bool armed_ = false;
  bool reporting_ = false;
  int errorNumber_ = 0;
  int location_ = 0;
};

// Steps 3000 to 3020: shows the failure being reported and where it
// happened, waits for Enter and clears the failure; the run then goes on at
// the menu.
void showErrorScreen(RunContext& run, ErrorState& state);

// The console's own last words on a failure that the error screen does not
// take over: one row in light grey on black below whatever the screen shows.
void reportUnrecoveredFailure(Console& console, int failureNumber);

}  // namespace vexlin
