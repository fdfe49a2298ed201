#pragma once

#include "console/console.h"
#include "console/current_step.h"

namespace vexlin {

// Steps 2000 to 2170: what the inputs and the two calculations are, then a
// pause.
void showInstructionScreen(Console& console, CurrentStep& step);

}  // namespace vexlin
