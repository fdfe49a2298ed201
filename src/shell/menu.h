#pragma once

#include <iterator>

#include "screens/calculation_screens.h"
#include "screens/run_context.h"

namespace vexlin {

// One line of the main menu: the number typed to choose it, the step that
// writes its text on its row, and the screen it opens. An option without a
// screen ends the run.
struct MenuOption {
  int number;
  int step;
  int row;
  const char* text;
  void (*screen)(RunContext& run);
};

// The options in the order they are drawn, numbered from 1 up: a new
// screen is one more row here.
inline constexpr MenuOption menuOptions[] = {
    {1, 40, 7, "1 . . . Separation vs BFL", showSeparationTable},
    {2, 50, 9, "2 . . . Beam Diam at arbitrary locations", showBeamDiameterScreen},
    {3, 60, 11, "3 . . . Quit Program", nullptr},
};

inline constexpr int highestMenuOption = static_cast<int>(std::size(menuOptions));

// Steps 30 to 90: draws the main menu and reads choices until one lies from
// 1 to highestOption, remembering every non-empty entry in menuChoiceText.
// Yields the option of the choice rounded to a whole number.
const MenuOption& chooseMenuOption(RunContext& run, float highestOption);

}  // namespace vexlin
