/*
 * Shows the two screens that come before the menu: a title, then a page of instructions, each held
 * until the user makes an entry. showTitleScreen ends by calling showInstructionScreen, so one
 * call runs through both. The instruction text lives in a table whose rows carry their own step
 * numbers, and the drawing loop simply walks it from top to bottom. What the user types at either
 * pause is dropped.
 */
#include "shell/opening_screens.h"

namespace vexlin {

namespace {

constexpr const char* programName = "Vexlin V 1.0";
constexpr const char* subtitle = "Laser Beam Expander Calculator";
constexpr const char* startPause = "Press <ENTER> to start";
constexpr const char* beginPrompt = "          Press <ENTER> to begin";

// One row of the instructions, with the step that is current while it is written.
struct InstructionLine {
  int step;
  const char* text;
  bool paragraphEnds;  // an empty row follows
};

// From row 5, one text a row; the first row of a paragraph is indented by
// its own five blanks.
constexpr InstructionLine instructions[] = {
    {2010, "This program calculates the characteristics of Laser Beam Expanders (or", false},
    {2020, "UpCollimators) using thin lens approximations.", true},
    {2030, "     Enter the Focal Length of the input lens as f(a) and the Focal Length of", false},
    {2040, "the output (or objective) lens as f(b).  The program will display default", false},
    {2050, "values in brackets.  So, if you have already entered the data once, you may", false},
    {2060, "accept the default value for any input by simply pressing <ENTER>.", true},
    {2070, "     Option 1 of the main menu allows you to tabulate the lens separations", false},
    {2080, "required for a range of Back Focal Lengths (BFL's).  The BFL is the distance", false},
    {2090, "from the output lens to the focal point of the system.  To use this option,", false},
    {2100, "enter the initial and final values of BFL as well as the increment by which", false},
    {2110, "you want the BFL varied.", true},
    {2120, "     Option 2 permits you to estimate the beam diameter at any distance from", false},
    {2130, "the input aperture of the RaVozurerava.  To use this option you must also", false},
    {2140, "enter the required BFL distance and the initial Beam Diameter.  The divergence", false},
    {2150, "of the laser is ignored in this calculation.", false},
};

}  // namespace

void showTitleScreen(RunContext& run) {
  Console& console = run.console;
  run.step.mark(2500);
  console.clearScreen();
  writeLineAt(console, 1, 33, programName);
  run.step.mark(2510);
  writeLineAt(console, 2, 25, subtitle);
  run.step.mark(2570);
  writeLineAt(console, 9, 1, repeatCharacter(78, "*"));

  // The pause text is written, not prompted, so the entry's "? " follows it.
  run.step.mark(2700);
  console.placeCursor(24, 1);
  console.writeText(startPause);
  console.readEntry();

  run.step.mark(2710);
  showInstructionScreen(run);
}

void showInstructionScreen(RunContext& run) {
  Console& console = run.console;
  CurrentStep& step = run.step;
  step.mark(2000);
  console.clearScreen();
  writeLineAt(console, 2, 30, calculationsTitle);

  step.mark(2010);
  // The first paragraph has no blanks of its own, unlike the later ones; starting in column 5 is
  // what indents it.
  console.placeCursor(5, 5);
  for (const InstructionLine& line : instructions) {
    // Marked before the row is written, so that a failure in writing it is reported at this row's
    // step.
    step.mark(line.step);
    console.writeText(line.text);
    console.endLine();
    if (line.paragraphEnds) console.endLine();
  }

  // The empty row 23, then the pause on row 24.
  step.mark(2160);
  // Fifteen texts and three empty rows fill rows 5 to 22, which leaves the cursor on row 23 here.
  // A row added to the table would push the pause below row 24.
  console.endLine();
  console.readEntry(beginPrompt);

  step.mark(2170);
}

}  // namespace vexlin
