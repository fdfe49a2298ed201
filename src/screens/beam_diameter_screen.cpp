/*
 * Runs one pass of the beam diameter dialogue, from focal lengths to result lines. The prompts
 * work on the fields of SessionDefaults, and the optics functions then read those same fields, so
 * each prompt must come before the calculation that uses its value. The separation is worked out
 * once, shown midway, and reused for both diameters. The step is marked ahead of each stage and
 * also handed to the optics functions.
 */
#include "screens/beam_diameter_screen.h"

#include "console/write_line_at.h"
#include "entry/ask_number.h"
#include "optics/beam_diameter.h"
#include "optics/compute_separation.h"
#include "screens/calculation_screen_start.h"

namespace vexlin {

namespace {
constexpr const char* bflPrompt = "Enter BFL   [";
constexpr const char* separationLabel = "Separation =";
constexpr const char* inputBeamPrompt = "Enter INPUT Beam Diameter [";
constexpr const char* testLocationQuestion = "Enter Distance of TEST LOCATION";
// Starts under "Distance" of the line above, so the two read as one question.
constexpr const char* testDistancePrompt = "from INPUT APERTURE [";
constexpr const char* outputDiameterLabel = "Output Beam Diameter = ";
constexpr const char* diameterAtLabel = "Diameter at";
constexpr const char* fromInputLabel = "from Input = ";
constexpr const char* returnPrompt = "Press <ENTER> to return to Menu ";

// A label and its number, directly one after the other, on a row of their own.
void writeResultLine(Console& console, int row, int column, const char* label, float value) {
  console.placeCursor(row, column);
  console.writeText(label);
  console.writeNumber(value, 7);
  console.endLine();
}

}  // namespace

void showBeamDiameterScreen(Console& console, SessionDefaults& defaults, CurrentStep& step) {
  step.mark(300);
  writeCalculationTitle(console);
  askFocalLengths(console, defaults, step, 310, 320);
  step.mark(330);
  askNumber(console, 7, 20, bflPrompt, defaults.bfl);

  // The separation needs only fa, fb and bfl, so its line appears before the beam questions are
  // asked.
  step.mark(340);
  const float separation = computeSeparation(defaults.fa, defaults.fb, defaults.bfl, step);
  step.mark(350);
  writeResultLine(console, 8, 20, separationLabel, separation);

  step.mark(360);
  askNumber(console, 9, 20, inputBeamPrompt, defaults.inputBeamDiameter);
  step.mark(370);
  // Column 20 plus the six characters of "Enter " gives column 26, where the prompt of the next
  // row starts; rewording either text means recounting.
  writeLineAt(console, 10, 20, testLocationQuestion);
  askNumber(console, 11, 26, testDistancePrompt, defaults.testDistance);

  // The output diameter comes first because computeDiameterAt takes it as an argument.
  const float outputBeamDiameter =
      computeOutputDiameter(separation, defaults.fa, defaults.inputBeamDiameter, step);
  const float diameterAtTest =
      computeDiameterAt(defaults.testDistance, separation, defaults.fa, defaults.bfl,
                        defaults.inputBeamDiameter, outputBeamDiameter, step);

  step.mark(420);
  writeResultLine(console, 15, 25, outputDiameterLabel, outputBeamDiameter);
  step.mark(430);
  console.placeCursor(16, 25);
  console.writeText(diameterAtLabel);
  console.writeNumber(defaults.testDistance, 7);
  console.writeText(fromInputLabel);
  console.writeNumber(diameterAtTest, 7);
  console.endLine();

  // Holds the results on screen until an entry is made; whatever was typed is dropped.
  step.mark(440);
  console.placeCursor(23, 20);
  console.readEntry(returnPrompt);
  step.mark(450);
}

}  // namespace vexlin
