/*
 * Draws the opening shared by the calculation screens. The caller supplies the step numbers, so
 * the same two prompts run as 310 and 320 on the beam diameter screen, but 100 and 110 before the
 * separation table.
 */
#include "screens/calculation_screen_start.h"

#include "console/write_line_at.h"
#include "entry/ask_number.h"

namespace vexlin {

namespace {
constexpr const char* faPrompt = "Enter f(a)  [";
constexpr const char* fbPrompt = "Enter f(b)  [";
}  // namespace

void writeCalculationTitle(Console& console) {
  console.clearScreen();
  writeLineAt(console, 3, 30, calculationsTitle);
}

void askFocalLengths(Console& console, SessionDefaults& defaults, CurrentStep& step, int faStep,
                     int fbStep) {
  step.mark(faStep);
  askNumber(console, 5, 20, faPrompt, defaults.fa);
  step.mark(fbStep);
  askNumber(console, 6, 20, fbPrompt, defaults.fb);
}

}  // namespace vexlin
