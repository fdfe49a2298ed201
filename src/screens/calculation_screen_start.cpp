#include "screens/calculation_screen_start.h"

#include "entry/ask_number.h"

namespace vexlin {

namespace {
constexpr const char* title = "RaVozurerava Calculations";
constexpr const char* faPrompt = "Enter f(a)  [";
constexpr const char* fbPrompt = "Enter f(b)  [";
}  // namespace

void writeCalculationTitle(Console& console) {
  console.clearScreen();
  console.placeCursor(3, 30);
  console.writeText(title);
  console.endLine();
}

void askFocalLengths(Console& console, SessionDefaults& defaults, CurrentStep& step, int faStep,
                     int fbStep) {
  step.mark(faStep);
  askNumber(console, 5, 20, faPrompt, defaults.fa);
  step.mark(fbStep);
  askNumber(console, 6, 20, fbPrompt, defaults.fb);
}

}  // namespace vexlin
