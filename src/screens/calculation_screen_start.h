#pragma once

#include "console/console.h"
#include "console/current_step.h"
#include "screens/session_defaults.h"

namespace vexlin {

inline constexpr const char* calculationsTitle = "RaVozurerava Calculations";

// Clears the screen and writes the title line on row 3, as the menu and both
// calculation screens begin.
void writeCalculationTitle(Console& console);

// The two focal-length prompts that open both calculation screens, on rows 5
// and 6, each within its own step.
void askFocalLengths(Console& console, SessionDefaults& defaults, CurrentStep& step, int faStep,
                     int fbStep);

}  // namespace vexlin
