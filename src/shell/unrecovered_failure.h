#pragma once

#include "console/console.h"

namespace vexlin {

// The exit status of a run ended by a failure that was not taken over.
constexpr int unrecoveredFailureStatus = 1;

// The console's own last words on a failure that the error screen does not
// take over: one row in light grey on black below whatever the screen shows.
void reportUnrecoveredFailure(Console& console, int failureNumber);

}  // namespace vexlin
