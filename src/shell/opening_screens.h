#pragma once

#include "screens/run_context.h"

namespace vexlin {

// Steps 2500 to 2710: the title, a pause, then the instruction screen.
void showTitleScreen(RunContext& run);

// Steps 2000 to 2170: what the inputs and the two calculations are, then a
// pause.
void showInstructionScreen(RunContext& run);

}  // namespace vexlin
