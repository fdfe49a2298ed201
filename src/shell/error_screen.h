#pragma once

#include "console/console.h"
#include "console/current_step.h"
#include "shell/error_state.h"

namespace vexlin {

// Steps 3000 to 3020: shows the failure being reported and where it
// happened, waits for Enter and clears the failure; the run then goes on at
// the menu.
void showErrorScreen(Console& console, CurrentStep& step, ErrorState& state);

}  // namespace vexlin
