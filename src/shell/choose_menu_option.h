#pragma once

#include "console/console.h"
#include "console/current_step.h"
#include "screens/session_defaults.h"

namespace vexlin {

// Steps 30 to 90: draws the main menu and reads choices until one lies from
// 1 to highestOption, remembering every non-empty entry in menuChoiceText.
// Yields the choice rounded to a whole number.
int chooseMenuOption(Console& console, SessionDefaults& defaults, CurrentStep& step,
                     float highestOption);

}  // namespace vexlin
