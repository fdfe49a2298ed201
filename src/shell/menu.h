#pragma once

#include "screens/run_context.h"

namespace vexlin {

// Steps 30 to 90: draws the main menu and reads choices until one lies from
// 1 to highestOption, remembering every non-empty entry in menuChoiceText.
// Yields the choice rounded to a whole number.
int chooseMenuOption(RunContext& run, float highestOption);

}  // namespace vexlin
