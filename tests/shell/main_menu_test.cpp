/*
 * Drives the program through its opening pauses to the main menu and checks how the menu looks,
 * where a choice leads and which choice is remembered. Screens are recorded at each Enter, so a
 * test picks one by counting the Enters before it, starting at firstMenuEnter. The parameterised
 * test runs one typed choice at a time, while the remaining tests follow several choices in one
 * run or the ways a run ends.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "base/run_endings.h"
#include "console/console.h"
#include "shell/run_program.h"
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

// Also the index of the first menu among the recorded screens, since the two pauses take indexes 0
// and 1.
constexpr std::size_t firstMenuEnter = 2;  // after the title and instruction pauses

// The menu as it waits for a choice, the typed text at the end of row 23.
ScreenRows menuRows(const std::string& typed = "") {
  ScreenRows rows = emptyScreen();
  rows[2] = rowWith({{30, "RaVozurerava Calculations"}});
  rows[6] = rowWith({{20, "1 . . . Separation vs BFL"}});
  rows[8] = rowWith({{20, "2 . . . Beam Diam at arbitrary locations"}});
  rows[10] = rowWith({{20, "3 . . . Quit Program"}});
  // The prompt fills columns 25 to 52 and the typed text starts at 54, hence the blank put before
  // it.
  rows[22] = rowWith({{25, "Enter # of Option you want ?"}}) + (typed.empty() ? "" : " " + typed);
  return rows;
}

// The opening pauses passed with Enter alone.
ScriptedKeys& atFirstMenu(ScriptedKeys& keys) { return keys.enter().enter(); }

// The Enter is needed for the menu to be recorded at all. It also chooses an option, and the run
// then stops for lack of keys.
TEST(MainMenuTest, TheMenuWaitsForTheChoiceAtColumn54OfRow23) {
  ScriptedKeys keys;
  atFirstMenu(keys).enter();
  const auto run = runProgramOn(keys);
  ASSERT_EQ(run.screensAtEnter.size(), firstMenuEnter + 1);
  const Screen& menu = run.screensAtEnter[firstMenuEnter];
  EXPECT_EQ(trimmedRows(menu), menuRows());
  EXPECT_TRUE(allCellsHave(menu, yellowOnBlue));
  EXPECT_EQ(menu.cursorRow, 23);
  EXPECT_EQ(menu.cursorColumn, 54);
}

TEST(MainMenuTest, OptionThreeEndsTheRunWithTheMenuAndTheTypedChoiceLeftOnTheScreen) {
  ScriptedKeys keys;
  atFirstMenu(keys).line("3");
  const auto run = runProgramOn(keys);
  ASSERT_TRUE(run.status.has_value());
  EXPECT_EQ(*run.status, 0);
  EXPECT_EQ(trimmedRows(run.last), menuRows("3"));
  EXPECT_TRUE(allCellsHave(run.last, yellowOnBlue));
  // Enter on row 23 moves the cursor to the start of row 24, and quitting clears nothing.
  EXPECT_EQ(run.last.cursorRow, 24);
  EXPECT_EQ(run.last.cursorColumn, 1);
}

// With 0 to 3 Enters the keys run out at the title, the instructions, the menu and the first
// prompt of the separation table, which Enter alone selects.
TEST(MainMenuTest, TheEndOfInputLeavesTheRunAsInputEnded) {
  for (int pauses = 0; pauses <= 3; ++pauses) {
    ScriptedKeys keys;
    for (int i = 0; i < pauses; ++i) keys.enter();
    RecordingDisplay display;
    EXPECT_THROW(runProgram(keys, display), InputEnded) << pauses << " Enters";
  }
}

struct Choice {
  const char* typed;
  Destination destination;
};

// The quotes keep the empty choice and the one with leading blanks readable in a failure message.
void PrintTo(const Choice& choice, std::ostream* os) { *os << '"' << choice.typed << '"'; }

class MenuChoiceTest : public testing::TestWithParam<Choice> {};

// Both calculation screens begin with the same prompts for f(a) and f(b) and differ from the third
// on, so three Enters follow the choice. They stay unread when the choice ends the run.
TEST_P(MenuChoiceTest, LeadsWhereItsValueSays) {
  ScriptedKeys keys;
  atFirstMenu(keys).line(GetParam().typed).enter().enter().enter();
  const auto run = runProgramOn(keys);
  EXPECT_EQ(destinationOfChoice(run, firstMenuEnter), GetParam().destination);
  if (GetParam().destination == Destination::menu) {
    // Drawn afresh from a cleared screen, without a message.
    EXPECT_EQ(trimmedRows(run.screensAtEnter[firstMenuEnter + 1]), menuRows());
  }
  if (GetParam().destination == Destination::end) {
    EXPECT_EQ(run.status, 0);
  }
}

// The range 1 to 3 is checked before rounding: 0.9 and 3.01 return to the menu although they would
// round to 1 and 3. Inside the range the nearest whole number counts and a half goes to the even
// one, so 1.5 and 2.5 both select 2, while 2.6 selects 3. Text after a comma plays no part, as in
// the entry with 7.
INSTANTIATE_TEST_SUITE_P(
    Entries, MenuChoiceTest,
    testing::Values(
        Choice{"", Destination::separationTable}, Choice{"1", Destination::separationTable},
        Choice{"1.4", Destination::separationTable}, Choice{"1.5", Destination::beamDiameterScreen},
        Choice{"2", Destination::beamDiameterScreen},
        Choice{"2.5", Destination::beamDiameterScreen}, Choice{"2.6", Destination::end},
        Choice{"3", Destination::end}, Choice{"0.9", Destination::menu},
        Choice{"0", Destination::menu}, Choice{"-1", Destination::menu},
        Choice{"4", Destination::menu}, Choice{"3.01", Destination::menu},
        // Within one of 1 and of 3 in single precision, but
        // outside the range in the extended value that is checked.
        Choice{"0.99999999", Destination::menu}, Choice{"3.0000001", Destination::menu},
        Choice{"abc", Destination::menu}, Choice{"&H2", Destination::beamDiameterScreen},
        Choice{"\"2\"", Destination::beamDiameterScreen},
        Choice{" 2 , 7", Destination::beamDiameterScreen}));

// Had the 4 not replaced the remembered choice, the first Enter alone would open the separation
// table. A valid choice afterwards still works.
TEST(MainMenuTest, AnInvalidChoiceIsRememberedSoEnterAloneRedrawsTheMenuAgain) {
  ScriptedKeys keys;
  atFirstMenu(keys).line("4").enter().enter().line("2").enter().enter().enter();
  const auto run = runProgramOn(keys);
  EXPECT_EQ(destinationOfChoice(run, firstMenuEnter), Destination::menu);
  EXPECT_EQ(destinationOfChoice(run, firstMenuEnter + 1), Destination::menu);
  EXPECT_EQ(destinationOfChoice(run, firstMenuEnter + 2), Destination::menu);
  EXPECT_EQ(destinationOfChoice(run, firstMenuEnter + 3), Destination::beamDiameterScreen);
}

TEST(MainMenuTest, AfterACalculationEnterAloneChoosesItAgain) {
  ScriptedKeys keys;
  // The separation table of the one BFL 20 with f(a) 10 and f(b) 20, then
  // the pause that returns to the menu.
  atFirstMenu(keys).line("1").line("10").line("20").line("20").line("20").enter().enter();
  // One Enter for the menu and three for the prompts, up to the one where the two calculation
  // screens differ.
  keys.enter().enter().enter().enter();
  const auto run = runProgramOn(keys);
  // Two pauses, the choice, five prompts and the closing pause take indexes 0 to 8, so the second
  // menu is at 9.
  ASSERT_EQ(run.screensAtEnter.size(), 13u);
  EXPECT_EQ(trimmedRows(run.screensAtEnter[9]), menuRows());
  EXPECT_EQ(destinationOfChoice(run, 9), Destination::separationTable);
  EXPECT_EQ(rowText(run.screensAtEnter[10], 5), rowWith({{20, "Enter f(a)  [ 10 ]  ?"}}));
}

}  // namespace
}  // namespace vexlin
