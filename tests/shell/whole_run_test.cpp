#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "support/core/program_run.h"
#include "support/core/screen_layout.h"
#include "support/core/screen_reader.h"
#include "support/core/scripted_keys.h"

namespace vexlin {
namespace {

using test_support::rowText;
using test_support::rowWith;
using test_support::runProgramOn;
using test_support::ScriptedKeys;

// Whole runs through the menu: the remembered values are shared by both
// calculation screens and survive a failure.
class WholeRunTest : public testing::Test {
 protected:
  WholeRunTest() { keys.enter().enter(); }  // the title and instruction screens

  // A row of the screen shown at the Enter with this number, counted from 0.
  std::string row(std::size_t enter, int screenRow) const {
    return rowText(run.screensAtEnter.at(enter), screenRow);
  }

  ScriptedKeys keys;
  test_support::ProgramRun run;
};

TEST_F(WholeRunTest, ValuesTypedOnEitherScreenAreOfferedOnBothAcrossAFailure) {
  keys.line("1").line("10").line("100").line("-100").line("100").line("50");  // Enters 2 to 7
  keys.enter();                                                               // 8: error screen
  keys.line("2").enter().enter().line("600").line("2").line("440");           // 9 to 14
  keys.enter();                                                               // 15: results
  keys.line("1").enter().enter().enter().enter().enter();                     // 16 to 21
  keys.enter();                                                               // 22: error screen
  keys.line("3");                                                             // 23

  run = runProgramOn(keys);
  EXPECT_EQ(run.status, 0);

  EXPECT_EQ(row(8, 10), rowWith({{15, "Error No. 11 has occurred at location 1005"}}));
  EXPECT_EQ(row(10, 5), rowWith({{20, "Enter f(a)  [ 10 ]  ?"}}));
  EXPECT_EQ(row(11, 6), rowWith({{20, "Enter f(b)  [ 100 ]  ?"}}));
  // The failing table left bfl at the back focal length of its failing row.
  EXPECT_EQ(row(12, 7), rowWith({{20, "Enter BFL   [ 0 ]  ? 600"}}));
  EXPECT_EQ(row(15, 8), rowWith({{20, "Separation = 130 "}}));
  EXPECT_EQ(row(21, 5), rowWith({{20, "Enter f(a)  [ 10 ]  ?"}}));
  EXPECT_EQ(row(21, 8), rowWith({{10, "Enter INITIAL value of bfl  [-100 ]  ?"}}));
  EXPECT_EQ(row(21, 9), rowWith({{10, "Enter FINAL   value of bfl  [ 100 ]  ?"}}));
  EXPECT_EQ(row(21, 10), rowWith({{10, "Enter bfl INCREMENT         [ 50 ]  ?"}}));
  EXPECT_EQ(row(22, 10), rowWith({{15, "Error No. 11 has occurred at location 1005"}}));
  EXPECT_TRUE(keys.empty());
}

TEST_F(WholeRunTest, TheBeamScreenOffersTheLastBackFocalLengthOfATable) {
  keys.line("1").line("10").line("100").line("100").line("300").line("50");  // Enters 2 to 7
  keys.enter();                                                              // 8: table
  keys.line("2").enter().enter().enter();                                    // 9 to 12
  keys.line("2").line("440").enter();                                        // 13 to 15
  keys.line("3");

  run = runProgramOn(keys);
  EXPECT_EQ(run.status, 0);

  EXPECT_EQ(row(12, 7), rowWith({{20, "Enter BFL   [ 300 ]  ?"}}));
  EXPECT_EQ(row(15, 8), rowWith({{20, "Separation = 160 "}}));
}

TEST_F(WholeRunTest, StartingValuesOnTheBeamScreenFailAtTheOutputDiameter) {
  keys.line("2").enter().enter().enter().enter().enter();  // Enters 2 to 7
  keys.enter();                                            // 8: error screen
  keys.line("3");

  run = runProgramOn(keys);
  EXPECT_EQ(run.status, 0);

  EXPECT_EQ(row(7, 8), rowWith({{20, "Separation = 999999 "}}));
  EXPECT_EQ(row(8, 10), rowWith({{15, "Error No. 11 has occurred at location 380"}}));
}

}  // namespace
}  // namespace vexlin
