#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "shell/opening_screens.h"
#include "support/program_run.h"
#include "support/screen_reader.h"
#include "support/scripted_keys.h"

namespace vexlin {
namespace {

using testing::allCellsHave;
using testing::from;
using testing::RecordingDisplay;
using testing::runProgramOn;
using testing::ScriptedKeys;
using testing::trimmedRows;

constexpr Colours yellowOnBlue{14, 1, false};

// The instruction screen's rows from row 2, as it waits at its pause.
const std::vector<std::string> instructionRows = {
    from(30, "RaVozurerava Calculations"),
    "",
    "",
    from(5, "This program calculates the characteristics of Laser Beam Expanders (or"),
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

std::vector<std::string> concat(std::vector<std::string> rows,
                                const std::vector<std::string>& more) {
  rows.insert(rows.end(), more.begin(), more.end());
  return rows;
}

TEST(OpeningScreensTest, TheTitleScreenComesFirstAndWaitsAfterItsPauseText) {
  ScriptedKeys keys;
  keys.enter();
  const auto run = runProgramOn(keys);
  ASSERT_EQ(run.screensAtEnter.size(), 1u);
  const Screen& title = run.screensAtEnter[0];

  std::vector<std::string> expected(25);
  expected[0] = from(33, "Vexlin V 1.0");
  expected[1] = from(25, "Laser Beam Expander Calculator");
  expected[8] = std::string(78, '*');
  expected[23] = "Press <ENTER> to start?";
  EXPECT_EQ(trimmedRows(title), expected);
  EXPECT_TRUE(allCellsHave(title, yellowOnBlue));
  EXPECT_EQ(title.cursorRow, 24);
  EXPECT_EQ(title.cursorColumn, 25);
}

TEST(OpeningScreensTest, TheInstructionScreenFollowsAndWaitsOnRow24) {
  ScriptedKeys keys;
  keys.enter().enter();
  const auto run = runProgramOn(keys);
  ASSERT_EQ(run.screensAtEnter.size(), 2u);
  const Screen& instructions = run.screensAtEnter[1];

  EXPECT_EQ(trimmedRows(instructions), concat({""}, concat(instructionRows, {""})));
  EXPECT_TRUE(allCellsHave(instructions, yellowOnBlue));
  EXPECT_EQ(instructions.cursorRow, 24);
  EXPECT_EQ(instructions.cursorColumn, 35);
}

TEST(OpeningScreensTest, EnterAtTheInstructionPauseScrollsTheScreenUpByOneRow) {
  ScriptedKeys keys;
  RecordingDisplay display;
  RunContext run(keys, display);
  Console& console = run.console;
  console.setColours(14, 1);
  keys.line("typed");
  showInstructionScreen(run);

  std::vector<std::string> expected = instructionRows;
  expected.back() += " typed";
  EXPECT_EQ(trimmedRows(console.screen()), concat(expected, {"", ""}));
  EXPECT_EQ(console.screen().cursorRow, 24);
  EXPECT_EQ(console.screen().cursorColumn, 1);
  EXPECT_EQ(run.step.number, 2170);
}

TEST(OpeningScreensTest, TextTypedAtEitherPauseChangesNothingOfTheRun) {
  ScriptedKeys keys;
  keys.line("2").line("3").enter().enter().enter().enter();
  const auto run = runProgramOn(keys);
  ASSERT_GE(run.screensAtEnter.size(), 2u);
  EXPECT_EQ(testing::rowText(run.screensAtEnter[0], 24), "Press <ENTER> to start? 2");
  EXPECT_EQ(testing::rowText(run.screensAtEnter[1], 24), "          Press <ENTER> to begin? 3");
  // Enter alone at the first menu still selects the separation table.
  EXPECT_EQ(testing::destinationOfChoice(run, 2), testing::Destination::separationTable);
}

}  // namespace
}  // namespace vexlin
