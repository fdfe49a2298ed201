#pragma once

#include "console/console.h"
#include "console/current_step.h"
#include "screens/session_defaults.h"

namespace vexlin {

// Menu option 1: separation versus back focal length (steps 99 to 200 and
// 1100 to 1400).
void showSeparationTable(Console& console, SessionDefaults& defaults, CurrentStep& step);

}  // namespace vexlin
