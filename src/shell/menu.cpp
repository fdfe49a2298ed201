/*
 * Draws the main menu from the menuOptions table and turns a typed entry into one of its rows.
 * Each refused entry leads to a full redraw and a new prompt.
 */
#include "shell/menu.h"

#include "numbers/numbers.h"

namespace vexlin {

namespace {

// A choice's number picks its row.
constexpr bool numberedInOrder() {
  for (int place = 0; place < highestMenuOption; ++place) {
    if (menuOptions[place].number != place + 1) return false;
  }
  return true;
}
static_assert(numberedInOrder(), "the menu's options are numbered from 1 in the order drawn");

constexpr int optionColumn = 20;
constexpr const char* optionPrompt = "Enter # of Option you want ";

void drawMenu(RunContext& run) {
  run.step.mark(30);
  writeCalculationsTitle(run.console);
  for (const MenuOption& option : menuOptions) {
    run.step.mark(option.step);
    writeLineAt(run.console, option.row, optionColumn, option.text);
  }
}

}  // namespace

const MenuOption& chooseMenuOption(RunContext& run, float highestOption) {
  Console& console = run.console;
  SessionDefaults& defaults = run.defaults;
  CurrentStep& step = run.step;
  for (;;) {
    drawMenu(run);

    step.mark(80);
    console.placeCursor(23, 25);
    const Text entry = console.readEntry(optionPrompt);

    step.mark(82);
    if (!entry.empty()) defaults.menuChoiceText = entry;

    // The range is checked on the extended value, before any rounding.
    step.mark(85);
    const Extended choice = numericValue(defaults.menuChoiceText);
    // With three options 3.2 is refused, although it would round to 3. A refused entry stays
    // remembered, so Enter alone tries it again.
    if (choice < 1 || choice > highestOption) continue;

    step.mark(90);
    // Numbers start at 1 and the array at 0: choice 2 takes menuOptions[1]. highestOption must
    // therefore not exceed the table's length.
    return menuOptions[roundToWhole(storeSingle(choice)) - 1];
  }
}

}  // namespace vexlin
