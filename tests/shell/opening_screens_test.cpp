/*
 * Checks the title and instruction screens that come before the menu. Most tests run the whole
 * program on a few Enters and examine the screen recorded at each pause, including the cursor. One
 * calls showInstructionScreen directly, to see the console after its Enter, before the program
 * draws anything else. The last test makes sure that text typed at the pauses does not reach the
 * menu.
 */
#include "shell/opening_screens.h"

#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "support/core/program_run.h"
#include "support/core/screen_layout.h"
#include "support/core/screen_reader.h"
#include "support/core/scripted_keys.h"

namespace vexlin {
namespace {

using test_support::allCellsHave;
using test_support::Destination;
using test_support::destinationOfChoice;
using test_support::emptyScreen;
using test_support::RecordingDisplay;
using test_support::rowText;
using test_support::rowWith;
using test_support::runProgramOn;
using test_support::ScreenRows;
using test_support::ScriptedKeys;
using test_support::trimmedRows;
using test_support::yellowOnBlue;

// The instruction screen's rows from row 2, as it waits at its pause.
const ScreenRows instructionRows = {
    rowWith({{30, "RaVozurerava Calculations"}}),
    "",
    "",
    rowWith({{5, "This program calculates the characteristics of Laser Beam Expanders (or"}}),
    "UpCollimators) using thin lens approximations.",
    "",
    "     Enter the Focal Length of the input lens as f(a) and the Focal Length of",
    "the output (or objective) lens as f(b).  The program will display default",
    "values in brackets.  So, if you have already entered the data once, you may",
    "accept the default value for any input by simply pressing <ENTER>.",
    "",
    "     Option 1 of the main menu allows you to tabulate the lens separations",
    "required for a range of Back Focal Lengths (BFL's).  The BFL is the distance",
    "from the output lens to the focal point of the system.  To use this option,",
    "enter the initial and final values of BFL as well as the increment by which",
    "you want the BFL varied.",
    "",
    "     Option 2 permits you to estimate the beam diameter at any distance from",
    "the input aperture of the RaVozurerava.  To use this option you must also",
    "enter the required BFL distance and the initial Beam Diameter.  The divergence",
    "of the laser is ignored in this calculation.",
    "",
    "          Press <ENTER> to begin?",
};

// Takes the first list by value and extends that copy, so the shared instructionRows stay
// unchanged.
ScreenRows concat(ScreenRows rows, const ScreenRows& more) {
  rows.insert(rows.end(), more.begin(), more.end());
  return rows;
}

TEST(OpeningScreensTest, TheTitleScreenComesFirstAndWaitsAfterItsPauseText) {
  ScriptedKeys keys;
  keys.enter();
  const auto run = runProgramOn(keys);
  ASSERT_EQ(run.screensAtEnter.size(), 1u);
  const Screen& title = run.screensAtEnter[0];

  ScreenRows expected = emptyScreen();
  // Written out in full, while the next test builds the same row from VEXLIN_VERSION, so a new
  // version number has to be entered here too.
  expected[0] = rowWith({{33, "Vexlin V 1.0"}});
  expected[1] = rowWith({{25, "Laser Beam Expander Calculator"}});
  expected[8] = std::string(78, '*');
  expected[23] = "Press <ENTER> to start?";
  EXPECT_EQ(trimmedRows(title), expected);
  EXPECT_TRUE(allCellsHave(title, yellowOnBlue));
  // The pause text starts at column 1 and is 23 characters long; a blank follows, and typing
  // begins at column 25.
  EXPECT_EQ(title.cursorRow, 24);
  EXPECT_EQ(title.cursorColumn, 25);
}

// The title is the one place where the screens name a version: it must be
// the version the program is built as, which --version prints.
TEST(OpeningScreensTest, TheTitleNamesTheBuiltVersion) {
  ScriptedKeys keys;
  keys.enter();
  const auto run = runProgramOn(keys);
  ASSERT_EQ(run.screensAtEnter.size(), 1u);
  // VEXLIN_VERSION must be a string literal, because it is joined to the text before it at compile
  // time.
  EXPECT_EQ(rowText(run.screensAtEnter[0], 1), rowWith({{33, "Vexlin V " VEXLIN_VERSION}}));
}

TEST(OpeningScreensTest, TheInstructionScreenFollowsAndWaitsOnRow24) {
  ScriptedKeys keys;
  keys.enter().enter();
  const auto run = runProgramOn(keys);
  ASSERT_EQ(run.screensAtEnter.size(), 2u);
  const Screen& instructions = run.screensAtEnter[1];

  // The 23 instruction rows are screen rows 2 to 24; the blank rows added around them are 1 and
  // 25, which makes up the full screen.
  EXPECT_EQ(trimmedRows(instructions), concat({""}, concat(instructionRows, {""})));
  EXPECT_TRUE(allCellsHave(instructions, yellowOnBlue));
  EXPECT_EQ(instructions.cursorRow, 24);
  EXPECT_EQ(instructions.cursorColumn, 35);
}

// Shown on its own, the screen takes its colours from the console, so the test sets them first.
// The pause waits on row 24, and its Enter scrolls: the title moves from row 2 to row 1 and the
// pause text, with the typed word, from row 24 to row 23. The cursor ends on row 24, now empty.
TEST(OpeningScreensTest, EnterAtTheInstructionPauseScrollsTheScreenUpByOneRow) {
  ScriptedKeys keys;
  RecordingDisplay display;
  RunContext run(keys, display);
  run.console.setColours(14, 1);
  keys.line("typed");
  showInstructionScreen(run);

  ScreenRows expected = instructionRows;
  // The pause text is the last of the instruction rows, and a blank separates it from what is
  // typed.
  expected.back() += " typed";
  const Screen& screen = run.console.screen();
  EXPECT_EQ(trimmedRows(screen), concat(expected, {"", ""}));
  EXPECT_EQ(screen.cursorRow, 24);
  EXPECT_EQ(screen.cursorColumn, 1);
  EXPECT_EQ(run.step.number, 2170);
}

// The typed 2 and 3 would be valid menu choices, for the beam diameter screen and for quitting, so
// one that leaked into the remembered choice would change where Enter alone leads.
TEST(OpeningScreensTest, TextTypedAtEitherPauseChangesNothingOfTheRun) {
  ScriptedKeys keys;
  keys.line("2").line("3").enter().enter().enter().enter();
  const auto run = runProgramOn(keys);
  // Two pauses, the menu and three prompts; the third prompt is the first to tell the separation
  // table from the beam diameter screen.
  ASSERT_EQ(run.screensAtEnter.size(), 6u);
  EXPECT_EQ(rowText(run.screensAtEnter[0], 24), "Press <ENTER> to start? 2");
  EXPECT_EQ(rowText(run.screensAtEnter[1], 24), "          Press <ENTER> to begin? 3");
  // Enter alone at the first menu still selects the separation table.
  EXPECT_EQ(destinationOfChoice(run, 2), Destination::separationTable);
}

}  // namespace
}  // namespace vexlin
