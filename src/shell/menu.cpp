/*
 * Draws the main menu and asks for an option until the number lies in range, drawing the menu
 * again after each refusal.
 */
#include "shell/menu.h"

#include "numbers/numbers.h"

namespace vexlin {

namespace {

constexpr const char* separationOption = "1 . . . Separation vs BFL";
constexpr const char* beamDiameterOption = "2 . . . Beam Diam at arbitrary locations";
constexpr const char* quitOption = "3 . . . Quit Program";
constexpr const char* optionPrompt = "Enter # of Option you want ";

void drawMenu(RunContext& run) {
  run.step.mark(30);
  writeCalculationsTitle(run.console);
  run.step.mark(40);
  writeLineAt(run.console, 7, 20, separationOption);
  run.step.mark(50);
  writeLineAt(run.console, 9, 20, beamDiameterOption);
  run.step.mark(60);
  writeLineAt(run.console, 11, 20, quitOption);
}

}  // namespace

int chooseMenuOption(RunContext& run, float highestOption) {
  Console& console = run.console;
  SessionDefaults& defaults = run.defaults;
  CurrentStep& step = run.step;
  for (;;) {
    drawMenu(run);

    step.mark(80);
    console.placeCursor(23, 25);
    const Text entry = console.readEntry(optionPrompt);

    step.mark(82);
    // An empty entry keeps the remembered text, so Enter alone repeats the last choice, even one
    // that was just refused.
    if (!entry.empty()) defaults.menuChoiceText = entry;

    // The range is checked on the extended value, before any rounding.
    step.mark(85);
    const Extended choice = numericValue(defaults.menuChoiceText);
    if (choice < 1 || choice > highestOption) continue;

    step.mark(90);
    // With highestOption at 3, an entry of 2.6 passes the check and comes out as 3, while 3.2 has
    // already been refused although it would round to 3.
    return roundToWhole(storeSingle(choice));
  }
}

}  // namespace vexlin
