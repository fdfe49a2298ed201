/*
 * Accepts one failure at a time for reporting: takeOver records its number and location, and clear
 * makes room for the next.
 */
#include "shell/error_state.h"

namespace vexlin {

bool ErrorState::takeOver(int failureNumber, int location) {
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

}  // namespace vexlin
