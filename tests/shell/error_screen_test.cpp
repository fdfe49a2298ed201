/*
 * Checks what happens after a failure, both through whole runs and on the parts alone. The whole
 * runs provoke a failure with scripted keys, then follow the recorded screens from the error
 * screen back to the menu and on to the next choice. The ErrorState tests cover the order the
 * recovery relies on: arm, take over one failure, report it, clear it. The last test covers the
 * plain report of a failure that was not recovered.
 */
#include "shell/error_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
using test_support::differingCells;
using test_support::emptyScreen;
using test_support::lightGreyOnBlack;
using test_support::putText;
using test_support::RecordingDisplay;
using test_support::rowText;
using test_support::rowWith;
using test_support::runProgramOn;
using test_support::ScreenRows;
using test_support::ScriptedKeys;
using test_support::trimmedRows;
using test_support::yellowOnBlue;

// Gives the error screen before anything is typed; indexes 9 and 19 are screen rows 10 and 20.
ScreenRows errorRows(const std::string& line) {
  ScreenRows rows = emptyScreen();
  rows[9] = rowWith({{15, line}});
  rows[19] = rowWith({{10, "Press <ENTER> to start over?"}});
  return rows;
}

// Screens 0 and 1 are the opening pauses, 2 the failing choice, 3 the error screen, 4 the menu
// again and 5 the repeated error. The choice of 2 is screen 6, and the last three Enters carry the
// run to the third prompt of the chosen screen.
TEST(ErrorScreenTest, AMenuTextWithoutAValueShowsFailure6AtStep85AndFailsAgainOnEnterAlone) {
  ScriptedKeys keys;
  keys.enter().enter().line("1E-4933").enter();  // the error screen
  keys.enter().enter();                          // Enter alone at the menu, then again
  keys.line("2").enter().enter().enter();
  const auto run = runProgramOn(keys);
  ASSERT_EQ(run.screensAtEnter.size(), 10u);

  const Screen& error = run.screensAtEnter[3];
  EXPECT_EQ(trimmedRows(error), errorRows("Error No. 6 has occurred at location 85"));
  EXPECT_TRUE(allCellsHave(error, yellowOnBlue));
  EXPECT_EQ(error.cursorRow, 20);
  // The prompt fills columns 10 to 37 and a blank follows it, which leaves the cursor at 39.
  EXPECT_EQ(error.cursorColumn, 39);

  EXPECT_EQ(rowText(run.screensAtEnter[4], 23), rowWith({{25, "Enter # of Option you want ?"}}));
  EXPECT_EQ(run.screensAtEnter[5], error);
  EXPECT_EQ(destinationOfChoice(run, 6), Destination::beamDiameterScreen);
}

// The failure strikes right after the BFL answer, before the beam diameter is asked. Enter alone
// then accepts the remembered choice 2, and the prompts offer 0, 10 and 20 as defaults.
TEST(ErrorScreenTest, AFailedCalculationKeepsTheValuesTypedBeforeItAndIsChosenAgain) {
  ScriptedKeys keys;
  // f(a) 0 with a BFL other than f(b) divides by zero in the separation.
  keys.enter().enter().line("2").enter().line("10").line("20");
  keys.enter();                          // the error screen
  keys.enter().enter().enter().enter();  // Enter alone at the menu and the prompts
  const auto run = runProgramOn(keys);
  ASSERT_EQ(run.screensAtEnter.size(), 11u);

  EXPECT_EQ(trimmedRows(run.screensAtEnter[6]),
            errorRows("Error No. 11 has occurred at location 1005"));
  EXPECT_EQ(destinationOfChoice(run, 7), Destination::beamDiameterScreen);
  EXPECT_EQ(rowText(run.screensAtEnter[8], 5), rowWith({{20, "Enter f(a)  [ 0 ]  ?"}}));
  EXPECT_EQ(rowText(run.screensAtEnter[9], 6), rowWith({{20, "Enter f(b)  [ 10 ]  ?"}}));
  EXPECT_EQ(rowText(run.screensAtEnter[10], 7), rowWith({{20, "Enter BFL   [ 20 ]  ?"}}));
}

TEST(ErrorScreenTest, ShowsTheFailureAndWhereItHappenedThenClearsTheFailure) {
  ScriptedKeys keys;
  RecordingDisplay display;
  RunContext run(keys, display);
  ErrorState state;
  state.arm();
  // showErrorScreen reads the number and location from the state, so a failure has to be taken
  // over first, which in turn needs arm().
  ASSERT_TRUE(state.takeOver(11, 1005));
  keys.line("ignored");
  showErrorScreen(run, state);

  const Screen& screen = run.console.screen();
  EXPECT_EQ(rowText(screen, 10), rowWith({{15, "Error No. 11 has occurred at location 1005"}}));
  EXPECT_EQ(rowText(screen, 20), rowWith({{10, "Press <ENTER> to start over? ignored"}}));
  EXPECT_EQ(run.step.number, 3020);
  // Clearing drops the failure but leaves the state armed, so the next failure can be taken over
  // without another arm().
  EXPECT_TRUE(state.armed());
  EXPECT_FALSE(state.reporting());
  EXPECT_EQ(state.errorNumber(), 0);
}

struct TakeOverCase {
  const char* name;
  bool armed;
  bool alreadyReporting;
  int failureNumber;
  bool takenOver;
};

// The limit lies between 240 and 241. A refused failure must also leave the state untouched: while
// 5 at location 42 is being reported, 11 is turned away and 5 and 42 remain.
TEST(ErrorStateTest, TakesOverOnlyARecoverableFailureWhileArmedAndIdle) {
  const TakeOverCase cases[] = {
      {"not armed", false, false, 6, false},
      {"armed and idle", true, false, 6, true},
      {"highest recoverable number", true, false, 240, true},
      {"unrecoverable number", true, false, 241, false},
      {"far beyond", true, false, 255, false},
      {"while reporting", true, true, 11, false},
  };
  for (const TakeOverCase& c : cases) {
    SCOPED_TRACE(c.name);
    ErrorState state;
    if (c.armed) state.arm();
    if (c.alreadyReporting) {
      ASSERT_TRUE(state.takeOver(5, 42));
    }
    // Copied after the setup, so that a refusal is compared with the state just before the call.
    const ErrorState before = state;

    EXPECT_EQ(state.takeOver(c.failureNumber, 85), c.takenOver);
    if (c.takenOver) {
      EXPECT_TRUE(state.reporting());
      EXPECT_EQ(state.errorNumber(), c.failureNumber);
      EXPECT_EQ(state.location(), 85);
    } else {
      EXPECT_EQ(state.reporting(), before.reporting());
      EXPECT_EQ(state.errorNumber(), before.errorNumber());
      EXPECT_EQ(state.location(), before.location());
    }
  }
}

TEST(ErrorStateTest, TakesOverAgainOnceTheFailureIsCleared) {
  ErrorState state;
  state.arm();
  ASSERT_TRUE(state.takeOver(6, 85));
  state.clear();
  EXPECT_TRUE(state.takeOver(11, 1005));
  EXPECT_EQ(state.errorNumber(), 11);
}

TEST(UnrecoveredFailureTest, ReportsTheNumberOnTheNextRowInLightGreyOnBlack) {
  ScriptedKeys keys;
  RecordingDisplay display;
  Console console(keys, display);
  console.setColours(14, 1);
  console.clearScreen();
  console.placeCursor(5, 10);
  console.writeText("abc");
  // Taken before the report and then patched with the report alone, so a change to any other cell,
  // such as the text abc or the blue background, shows up as a difference.
  Screen expected = console.screen();

  reportUnrecoveredFailure(console, 241);

  const std::string report = "vexlin: failure 241 not recovered";
  EXPECT_EQ(rowText(console.screen(), 6), report);
  putText(expected, 6, 1, report, lightGreyOnBlack);
  EXPECT_EQ(differingCells(console.screen(), expected), std::vector<std::string>{});
}

}  // namespace
}  // namespace vexlin
