#pragma once

#include "console/console.h"
#include "console/current_step.h"
#include "screens/session_defaults.h"

namespace vexlin {

// Menu option 2: beam diameter at a test location (steps 300 to 450).
void showBeamDiameterScreen(Console& console, SessionDefaults& defaults, CurrentStep& step);

}  // namespace vexlin
