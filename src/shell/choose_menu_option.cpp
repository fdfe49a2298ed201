/*
 * Turns a typed menu entry into an option number, redrawing the whole menu after each refusal. The
 * entry passes through menuChoiceText, which outlives the call.
 */
#include "shell/choose_menu_option.h"

#include "console/number_model.h"
#include "console/numeric_value.h"
#include "console/round_to_whole.h"
#include "console/write_line_at.h"
#include "screens/calculation_screen_start.h"

namespace vexlin {

namespace {

constexpr const char* separationOption = "1 . . . Separation vs BFL";
constexpr const char* beamDiameterOption = "2 . . . Beam Diam at arbitrary locations";
constexpr const char* quitOption = "3 . . . Quit Program";
constexpr const char* optionPrompt = "Enter # of Option you want ";

void drawMenu(Console& console, CurrentStep& step) {
  step.mark(30);
  writeCalculationTitle(console);
  step.mark(40);
  writeLineAt(console, 7, 20, separationOption);
  step.mark(50);
  writeLineAt(console, 9, 20, beamDiameterOption);
  step.mark(60);
  writeLineAt(console, 11, 20, quitOption);
}

}  // namespace

int chooseMenuOption(Console& console, SessionDefaults& defaults, CurrentStep& step,
                     float highestOption) {
  for (;;) {
    drawMenu(console, step);

    step.mark(80);
    console.placeCursor(23, 25);
    const Text entry = console.readEntry(optionPrompt);

    step.mark(82);
    // Stored before the range check, so a refused entry is remembered too: after 9, Enter alone
    // tries 9 again.
    if (!entry.empty()) defaults.menuChoiceText = entry;

    // The range is checked on the extended value, before any rounding.
    step.mark(85);
    const long double choice = numericValue(defaults.menuChoiceText);
    // With highestOption 3, an entry of 3.4 is refused although it would round to 3, and 0.6 is
    // refused although it would round to 1.
    if (choice < 1 || choice > highestOption) continue;

    step.mark(90);
    // A fraction inside the range is accepted: 2.6 yields 3.
    return roundToWhole(storeSingle(choice));
  }
}

}  // namespace vexlin
