/*
 * Runs the beam diameter screen on scripted keys and checks what it shows, which values it keeps
 * and where it fails. The keys must be queued before showBeamDiameterScreen() is called, since
 * that one call goes through all the prompts. A copy of the screen is kept at each Enter.
 * run.defaults supplies the values in brackets and takes up the typed ones, and run.step tells the
 * step reached, even after a failure.
 */
#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "screens/calculation_screens.h"
#include "support/core/failure_number.h"
#include "support/core/screen_history.h"
#include "support/core/screen_layout.h"
#include "support/core/screen_reader.h"
#include "support/core/scripted_keys.h"

namespace vexlin {
namespace {

using test_support::rowWith;
using test_support::ScreenRows;
using test_support::ScreensAtEnter;
using test_support::ScriptedKeys;
using test_support::trimmedRows;
using test_support::yellowOnBlue;

class BeamDiameterScreenTest : public testing::Test {
 protected:
  // Types each answer at its prompt, then Enter at the closing pause.
  void answer(std::initializer_list<const char*> typed) {
    for (const char* text : typed) keys.line(text);
    keys.enter();
  }

  // The order of these members matters: io is built from keys, and run from io.
  ScriptedKeys keys;
  ScreensAtEnter io{keys};
  RunContext run{io, io};
};

TEST_F(BeamDiameterScreenTest, WorkedExampleShowsEveryInputBesideBothResults) {
  run.console.setColours(14, 1);
  // The results can be worked by hand. The separation is 20 + 100 * 600 / (600 - 100) = 140, and
  // the output diameter 2 * (140 - 20) / 20 = 12. The test location lies 440 - 140 = 300 past the
  // second lens, half of the 600, where the 12 has shrunk to 6.
  answer({"20", "100", "600", "2", "440"});

  showBeamDiameterScreen(run);

  ScreenRows expected = test_support::emptyScreen();
  expected[2] = rowWith({{30, "RaVozurerava Calculations"}});
  expected[4] = rowWith({{20, "Enter f(a)  [ 0 ]  ? 20"}});
  expected[5] = rowWith({{20, "Enter f(b)  [ 0 ]  ? 100"}});
  expected[6] = rowWith({{20, "Enter BFL   [ 0 ]  ? 600"}});
  expected[7] = rowWith({{20, "Separation = 140 "}});
  expected[8] = rowWith({{20, "Enter INPUT Beam Diameter [ 0 ]  ? 2"}});
  expected[9] = rowWith({{20, "Enter Distance of TEST LOCATION"}});
  expected[10] = rowWith({{26, "from INPUT APERTURE [ 0 ]  ? 440"}});
  expected[14] = rowWith({{25, "Output Beam Diameter =  12 "}});
  expected[15] = rowWith({{25, "Diameter at 440 from Input =  6 "}});
  expected[22] = rowWith({{20, "Press <ENTER> to return to Menu ?"}});
  // Five answers and the closing pause make six Enters.
  ASSERT_EQ(io.screens.size(), 6u);
  EXPECT_EQ(trimmedRows(io.screens.back()), expected);
  EXPECT_TRUE(test_support::allCellsHave(io.screens.back(), yellowOnBlue));
  EXPECT_TRUE(keys.empty());
  EXPECT_EQ(run.step.number, 450);

  EXPECT_EQ(run.defaults.fa, 20);
  EXPECT_EQ(run.defaults.fb, 100);
  EXPECT_EQ(run.defaults.bfl, 600);
  EXPECT_EQ(run.defaults.inputBeamDiameter, 2);
  EXPECT_EQ(run.defaults.testDistance, 440);
}

TEST_F(BeamDiameterScreenTest, NextVisitOffersTheValuesInBracketsAndTextAtThePauseIsIgnored) {
  run.defaults.fa = 20;
  run.defaults.fb = 100;
  run.defaults.bfl = 600;
  run.defaults.inputBeamDiameter = 2;
  run.defaults.testDistance = -20;
  // An empty answer takes the value in brackets, so the -20 set above is still there at the end.
  for (int prompt = 0; prompt < 5; ++prompt) keys.enter();
  keys.line("anything");

  showBeamDiameterScreen(run);

  const ScreenRows screen = trimmedRows(io.screens.back());
  EXPECT_EQ(screen[4], rowWith({{20, "Enter f(a)  [ 20 ]  ?"}}));
  EXPECT_EQ(screen[5], rowWith({{20, "Enter f(b)  [ 100 ]  ?"}}));
  EXPECT_EQ(screen[6], rowWith({{20, "Enter BFL   [ 600 ]  ?"}}));
  EXPECT_EQ(screen[8], rowWith({{20, "Enter INPUT Beam Diameter [ 2 ]  ?"}}));
  // A number has a place for its sign in front and a blank behind: 20 is shown as " 20 " and -20
  // as "-20 ".
  EXPECT_EQ(screen[10], rowWith({{26, "from INPUT APERTURE [-20 ]  ?"}}));
  // A negative test distance stands right after "Diameter at", sign first.
  EXPECT_EQ(screen[15], rowWith({{25, "Diameter at-20 from Input =  4 "}}));
  EXPECT_EQ(screen[22], rowWith({{20, "Press <ENTER> to return to Menu ? anything"}}));
  EXPECT_EQ(run.defaults.testDistance, -20);
}

TEST_F(BeamDiameterScreenTest, StartingValuesShowThePoleThenFailAtTheOutputDiameter) {
  for (int prompt = 0; prompt < 5; ++prompt) keys.enter();

  // With bfl equal to fb, here both 0, the separation is the pole's 999999 and not a failure, so
  // the screen goes on through its other prompts before it fails.
  EXPECT_EQ(test_support::failureNumberOf([&] { showBeamDiameterScreen(run); }), divisionByZero);

  EXPECT_EQ(run.step.number, 380);
  EXPECT_TRUE(keys.empty());
  // Read from the console, because the last copy in io.screens dates from the fifth Enter and
  // would miss anything drawn between that and the failure.
  const ScreenRows screen = trimmedRows(run.console.screen());
  EXPECT_EQ(screen[7], rowWith({{20, "Separation = 999999 "}}));
  EXPECT_EQ(screen[10], rowWith({{26, "from INPUT APERTURE [ 0 ]  ?"}}));
  EXPECT_EQ(screen[14], "");
  EXPECT_EQ(screen[15], "");
}

TEST_F(BeamDiameterScreenTest, AFailureAtASeparationKeepsTheValuesTypedBeforeIt) {
  // With fa at 0 and bfl different from fb there is no pole, and the separation itself fails. That
  // comes before the fourth prompt, so three answers are enough.
  keys.line("0").line("100").line("200");

  EXPECT_EQ(test_support::failureNumberOf([&] { showBeamDiameterScreen(run); }), divisionByZero);

  EXPECT_EQ(run.step.number, 1005);
  // fa was typed as 0, the value it starts with, so only fb and bfl can show that answers are
  // stored before the calculation.
  EXPECT_EQ(run.defaults.fb, 100);
  EXPECT_EQ(run.defaults.bfl, 200);
}

}  // namespace
}  // namespace vexlin
