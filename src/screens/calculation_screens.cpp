#include "screens/calculation_screens.h"

#include "entry/ask_number.h"
#include "numbers/numbers.h"
#include "optics/optics.h"

namespace vexlin {

namespace {

constexpr const char* faPrompt = "Enter f(a)  [";
constexpr const char* fbPrompt = "Enter f(b)  [";

// The two focal-length prompts that open both screens, on rows 5 and 6,
// each within its own step.
void askFocalLengths(RunContext& run, int faStep, int fbStep) {
  run.step.mark(faStep);
  askNumber(run.console, 5, 20, faPrompt, run.defaults.fa);
  run.step.mark(fbStep);
  askNumber(run.console, 6, 20, fbPrompt, run.defaults.fb);
}

// The separation table.

constexpr const char* initialPrompt = "Enter INITIAL value of bfl  [";
constexpr const char* finalPrompt = "Enter FINAL   value of bfl  [";
constexpr const char* incrementPrompt = "Enter bfl INCREMENT         [";
constexpr const char* bflHeading = "Back Focal Length";
constexpr const char* separationHeading = "Separation";
constexpr const char* continuePrompt = "Press <ENTER> to continue ";
constexpr const char* tableReturnPrompt = "     Press <ENTER> to return to Menu ";

constexpr int firstTableRow = 6;
constexpr int fullPageRow = 20;

// Clears the screen for a page and leaves the cursor at the start of row 6,
// where the page's first table row goes.
void drawPageHeading(RunContext& run, int titleStep, int headingsStep) {
  run.step.mark(titleStep);
  writeCalculationsTitle(run.console);
  run.step.mark(headingsStep);
  writeLineAt(run.console, 5, 20, bflHeading);
  writeLineAt(run.console, 5, 50, separationHeading);
}

// The direction of the range follows the sign of the increment; the limit is
// included when reached exactly.
bool withinRange(float rowBfl, float limit, float increment) {
  return increment < 0 ? rowBfl >= limit : rowBfl <= limit;
}

void askRange(RunContext& run) {
  run.step.mark(99);
  writeCalculationsTitle(run.console);
  askFocalLengths(run, 100, 110);
  run.step.mark(120);
  askNumber(run.console, 8, 10, initialPrompt, run.defaults.bflInitial);
  run.step.mark(130);
  askNumber(run.console, 9, 10, finalPrompt, run.defaults.bflFinal);
  run.step.mark(140);
  askNumber(run.console, 10, 10, incrementPrompt, run.defaults.bflIncrement);
}

void writeTableRow(Console& console, float rowBfl, float separation) {
  console.moveToColumn(25);
  writeNumber(console, rowBfl, singleDigits);
  console.moveToColumn(55);
  writeNumber(console, separation, singleDigits);
  console.endLine();
}

void breakPage(RunContext& run, int& tableRow) {
  run.step.mark(1100);
  run.console.placeCursor(23, 20);
  run.console.readEntry(continuePrompt);
  run.step.mark(1110);
  tableRow = firstTableRow;
  drawPageHeading(run, 1120, 1130);
  run.step.mark(1400);
}

// The beam diameter screen.

constexpr const char* bflPrompt = "Enter BFL   [";
constexpr const char* separationLabel = "Separation =";
constexpr const char* inputBeamPrompt = "Enter INPUT Beam Diameter [";
constexpr const char* testLocationQuestion = "Enter Distance of TEST LOCATION";
// Starts under "Distance" of the line above, so the two read as one question.
constexpr const char* testDistancePrompt = "from INPUT APERTURE [";
constexpr const char* outputDiameterLabel = "Output Beam Diameter = ";
constexpr const char* diameterAtLabel = "Diameter at";
constexpr const char* fromInputLabel = "from Input = ";
constexpr const char* beamReturnPrompt = "Press <ENTER> to return to Menu ";

// A label and its number, directly one after the other, on a row of their own.
void writeResultLine(Console& console, int row, int column, const char* label, float value) {
  console.placeCursor(row, column);
  console.writeText(label);
  writeNumber(console, value, singleDigits);
  console.endLine();
}

}  // namespace

void showSeparationTable(RunContext& run) {
  SessionDefaults& defaults = run.defaults;
  askRange(run);
  drawPageHeading(run, 150, 160);

  run.step.mark(170);
  int tableRow = firstTableRow;
  const float limit = defaults.bflFinal;
  const float increment = defaults.bflIncrement;
  float rowBfl = defaults.bflInitial;
  bool anotherRow = withinRange(rowBfl, limit, increment);
  SeparationFormula formula(defaults.fa, defaults.fb);
  while (anotherRow) {
    run.step.mark(180);
    defaults.bfl = rowBfl;
    const float separation = formula.at(defaults.bfl, run.step);

    run.step.mark(190);
    writeTableRow(run.console, rowBfl, separation);
    ++tableRow;
    if (tableRow == fullPageRow) breakPage(run, tableRow);

    run.step.mark(200);
    const float nextBfl = storeSingle(Extended(increment) + rowBfl);
    // An increment of 0, or one too small to move rowBfl at single precision,
    // would repeat the same row forever: such an advance ends the table as if
    // it had passed the limit.
    anotherRow = nextBfl != rowBfl && withinRange(nextBfl, limit, increment);
    rowBfl = nextBfl;
  }

  run.console.endLine();
  run.console.readEntry(tableReturnPrompt);
}

void showBeamDiameterScreen(RunContext& run) {
  Console& console = run.console;
  SessionDefaults& defaults = run.defaults;
  CurrentStep& step = run.step;
  step.mark(300);
  writeCalculationsTitle(console);
  askFocalLengths(run, 310, 320);
  step.mark(330);
  askNumber(console, 7, 20, bflPrompt, defaults.bfl);

  step.mark(340);
  const float separation = computeSeparation(defaults.fa, defaults.fb, defaults.bfl, step);
  step.mark(350);
  writeResultLine(console, 8, 20, separationLabel, separation);

  step.mark(360);
  askNumber(console, 9, 20, inputBeamPrompt, defaults.inputBeamDiameter);
  step.mark(370);
  writeLineAt(console, 10, 20, testLocationQuestion);
  askNumber(console, 11, 26, testDistancePrompt, defaults.testDistance);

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
  writeNumber(console, defaults.testDistance, singleDigits);
  console.writeText(fromInputLabel);
  writeNumber(console, diameterAtTest, singleDigits);
  console.endLine();

  step.mark(440);
  console.placeCursor(23, 20);
  console.readEntry(beamReturnPrompt);
  step.mark(450);
}

}  // namespace vexlin
