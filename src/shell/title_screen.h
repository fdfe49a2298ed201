#pragma once

#include "console/console.h"
#include "console/current_step.h"

namespace vexlin {

// Steps 2500 to 2710: the title, a pause, then the instruction screen.
void showTitleScreen(Console& console, CurrentStep& step);

}  // namespace vexlin
