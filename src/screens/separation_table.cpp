#include "screens/separation_table.h"

#include "console/number_model.h"
#include "console/write_line_at.h"
#include "entry/ask_number.h"
#include "optics/compute_separation.h"
#include "screens/calculation_screen_start.h"

namespace vexlin {

namespace {

constexpr const char* initialPrompt = "Enter INITIAL value of bfl  [";
constexpr const char* finalPrompt = "Enter FINAL   value of bfl  [";
constexpr const char* incrementPrompt = "Enter bfl INCREMENT         [";
constexpr const char* bflHeading = "Back Focal Length";
constexpr const char* separationHeading = "Separation";
constexpr const char* continuePrompt = "Press <ENTER> to continue ";
constexpr const char* returnPrompt = "     Press <ENTER> to return to Menu ";

constexpr int firstTableRow = 6;
constexpr int fullPageRow = 20;

// Clears the screen for a page and leaves the cursor at the start of row 6,
// where the page's first table row goes.
void drawPageHeading(Console& console, CurrentStep& step, int titleStep, int headingsStep) {
  step.mark(titleStep);
  writeCalculationTitle(console);
  step.mark(headingsStep);
  writeLineAt(console, 5, 20, bflHeading);
  writeLineAt(console, 5, 50, separationHeading);
}

// The direction of the range follows the sign of the increment; the limit is
// included when reached exactly.
bool withinRange(float rowBfl, float limit, float increment) {
  return increment < 0 ? rowBfl >= limit : rowBfl <= limit;
}

void askRange(Console& console, SessionDefaults& defaults, CurrentStep& step) {
  step.mark(99);
  writeCalculationTitle(console);
  askFocalLengths(console, defaults, step, 100, 110);
  step.mark(120);
  askNumber(console, 8, 10, initialPrompt, defaults.bflInitial);
  step.mark(130);
  askNumber(console, 9, 10, finalPrompt, defaults.bflFinal);
  step.mark(140);
  askNumber(console, 10, 10, incrementPrompt, defaults.bflIncrement);
}

void writeTableRow(Console& console, float rowBfl, float separation) {
  console.moveToColumn(25);
  console.writeNumber(rowBfl, 7);
  console.moveToColumn(55);
  console.writeNumber(separation, 7);
  console.endLine();
}

void breakPage(Console& console, CurrentStep& step, int& tableRow) {
  step.mark(1100);
  console.placeCursor(23, 20);
  console.readEntry(continuePrompt);
  step.mark(1110);
  tableRow = firstTableRow;
  drawPageHeading(console, step, 1120, 1130);
  step.mark(1400);
}

}  // namespace

void showSeparationTable(Console& console, SessionDefaults& defaults, CurrentStep& step) {
  askRange(console, defaults, step);
  drawPageHeading(console, step, 150, 160);

  step.mark(170);
  int tableRow = firstTableRow;
  const float limit = defaults.bflFinal;
  const float increment = defaults.bflIncrement;
  float rowBfl = defaults.bflInitial;
  bool anotherRow = withinRange(rowBfl, limit, increment);
  while (anotherRow) {
    step.mark(180);
    defaults.bfl = rowBfl;
    const float separation = computeSeparation(defaults.fa, defaults.fb, defaults.bfl, step);

    step.mark(190);
    writeTableRow(console, rowBfl, separation);
    ++tableRow;
    if (tableRow == fullPageRow) breakPage(console, step, tableRow);

    step.mark(200);
    const float nextBfl = storeSingle(Extended(increment) + rowBfl);
    // An increment of 0, or one too small to move rowBfl at single precision,
    // would repeat the same row forever: such an advance ends the table as if
    // it had passed the limit.
    anotherRow = nextBfl != rowBfl && withinRange(nextBfl, limit, increment);
    rowBfl = nextBfl;
  }

  console.endLine();
  console.readEntry(returnPrompt);
}

}  // namespace vexlin
