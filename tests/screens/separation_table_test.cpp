/*
 * Runs showSeparationTable on scripted keys and compares the table screens it shows with rows
 * built here by tablePage. A TableCase gives five typed answers and the pages they must produce;
 * the parameterised test turns them into key strokes and treats the first five recorded screens as
 * prompts and the later ones as table pages. It also checks the value left in run.defaults.bfl
 * and, after a failure, the step number. A separate test covers the layout of the prompts, the
 * storing of the answers and the colours.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "screens/calculation_screens.h"
#include "support/core/failure_number.h"
#include "support/core/screen_history.h"
#include "support/core/screen_layout.h"
#include "support/core/screen_reader.h"
#include "support/core/scripted_keys.h"

namespace vexlin {
namespace {

using test_support::displayed;
using test_support::failureNumberOf;
using test_support::rowWith;
using test_support::ScreenRows;
using test_support::ScreensAtEnter;
using test_support::ScriptedKeys;
using test_support::trimmedRows;
using test_support::yellowOnBlue;

constexpr const char* title = "RaVozurerava Calculations";

// A table row: the digits of the back focal length and of the separation.
using TableRow = std::pair<std::string, std::string>;
using Page = std::vector<TableRow>;

// The failure end means that no prompt follows, because the table stopped in the middle of the
// page.
enum class PageEnd { continuePause, returnPrompt, failure };

// Builds the expected screen with index 0 as screen row 1, so the first table row, written at
// index 5, is screen row 6.
ScreenRows tablePage(const Page& rows, PageEnd end) {
  ScreenRows screen = test_support::emptyScreen();
  screen[2] = rowWith({{30, title}});
  screen[4] = rowWith({{20, "Back Focal Length"}, {50, "Separation"}});
  int row = 6;
  for (const auto& [bfl, separation] : rows) {
    screen[row - 1] = rowWith({{25, displayed(bfl)}, {55, displayed(separation)}});
    ++row;
  }
  if (end == PageEnd::continuePause) screen[22] = rowWith({{20, "Press <ENTER> to continue ?"}});
  // The row counter is already past the last table row, so leaving out the - 1 gives one blank row
  // before the prompt: four rows fill screen rows 6 to 9, row is 10 and the prompt lands on screen
  // row 11.
  if (end == PageEnd::returnPrompt) screen[row] = "     Press <ENTER> to return to Menu ?";
  return screen;
}

// With failure 0 each page ends in a pause. Otherwise the last page holds just the rows written
// before the failure. bflAfter is the back focal length of the last row begun, even if its
// separation failed.
struct TableCase {
  const char* name;
  std::array<const char*, 5> typed;  // f(a), f(b), initial, final and increment
  std::vector<Page> pages;
  float bflAfter;
  int failure = 0;
  int failureStep = 0;
};

void PrintTo(const TableCase& c, std::ostream* os) { *os << c.name; }

// Differs from the back focal lengths in the cases below, so a table without rows that still
// stored its starting value would be noticed.
constexpr float bflBefore = 7;

// Fourteen rows, screen rows 6 to 19, fill a page; a further row would belong to the next one.
const Page page110To240 = {{"110", "1110"},     {"120", "610"},      {"130", "443.3333"},
                           {"140", "360"},      {"150", "310"},      {"160", "276.6667"},
                           {"170", "252.8571"}, {"180", "235"},      {"190", "221.1111"},
                           {"200", "210"},      {"210", "200.9091"}, {"220", "193.3333"},
                           {"230", "186.9231"}, {"240", "181.4286"}};

// Apart from the row for 0, which fails, separations follow f(a) + f(b) + f(b) * f(b) / (bfl -
// f(b)): 10, 100 and 150 give 110 + 10000 / 50 = 310. Where bfl equals f(b) the table shows
// 999999. Starting at 1, the tenth addition of 0.1 in single precision passes 2, so the last row
// is 1.9000002. Near 1E8 single precision values are 8 apart, so adding 1 changes nothing.
const TableCase tableCases[] = {
    {"WorkedExample",
     {"10", "100", "150", "300", "50"},
     {{{"150", "310"}, {"200", "210"}, {"250", "176.6667"}, {"300", "160"}}},
     300},
    {"Downwards",
     {"10", "100", "300", "100", "-50"},
     {{{"300", "160"}, {"250", "176.6667"}, {"200", "210"}, {"150", "310"}, {"100", "999999"}}},
     100},
    {"ThroughThePole",
     {"10", "100", "50", "150", "25"},
     {{{"50", "-90"}, {"75", "-290"}, {"100", "999999"}, {"125", "510"}, {"150", "310"}}},
     150},
    {"RepeatedRoundingLeavesOutTheLimit",
     {"10", "100", "1", "2", "0.1"},
     {{{"1", "8.9899"},  // Q rounded to single: 8.98989964
       {"1.1", "8.887765"},
       {"1.2", "8.785425"},
       {"1.3", "8.682878"},
       {"1.4", "8.580122"},
       {"1.5", "8.477158"},
       {"1.6", "8.373983"},
       {"1.7", "8.2706"},
       {"1.8", "8.167006"},
       {"1.9", "8.063201"}}},
     1.9000002f},
    {"TwoPages",
     {"10", "100", "110", "300", "10"},
     {page110To240,
      {{"250", "176.6667"},
       {"260", "172.5"},
       {"270", "168.8235"},
       {"280", "165.5556"},
       {"290", "162.6316"},
       {"300", "160"}}},
     300},
    {"FullPageThenAnEmptyOne", {"10", "100", "110", "240", "10"}, {page110To240, {}}, 240},
    {"NoRowsUpwards", {"10", "100", "300", "100", "50"}, {{}}, bflBefore},
    {"NoRowsDownwards", {"10", "100", "100", "300", "-50"}, {{}}, bflBefore},
    {"OneRowUpwards", {"10", "100", "200", "200", "50"}, {{{"200", "210"}}}, 200},
    {"OneRowDownwards", {"10", "100", "200", "200", "-50"}, {{{"200", "210"}}}, 200},
    // An advance that leaves rowBfl where it was ends the table after that row.
    {"StartingValuesGiveOneRow", {"", "", "", "", ""}, {{{"0", "999999"}}}, 0},
    {"IncrementTooSmallToAdvance",
     {"10", "100", "1E8", "2E8", "1"},
     {{{"1E+8", "110.0001"}}},
     1e8f},
    {"FailsAtTheRowForZero",
     {"10", "100", "-100", "100", "50"},
     {{{"-100", "60"}, {"-50", "43.33334"}}},
     0,
     divisionByZero,
     1005},
    {"AdvanceBeyondSinglePrecision",
     {"10", "100", "3E38", "3.4E38", "1E38"},
     {{{"3E+38", "110"}}},
     3e38f,
     overflowFailure,
     200},
};

class SeparationTableTest : public testing::TestWithParam<TableCase> {};

TEST_P(SeparationTableTest, ShowsEveryPageAndLeavesBflAtTheLastRow) {
  const TableCase& c = GetParam();
  const bool fails = c.failure != 0;
  // A failure comes before the pause of its page, so one Enter fewer is queued; a spare one would
  // leave keys non-empty.
  const std::size_t pauses = fails ? c.pages.size() - 1 : c.pages.size();
  ScriptedKeys keys;
  for (const char* typed : c.typed) keys.line(typed);
  for (std::size_t pause = 0; pause < pauses; ++pause) keys.enter();
  ScreensAtEnter io(keys);
  RunContext run(io, io);
  run.defaults.bfl = bflBefore;

  EXPECT_EQ(failureNumberOf([&] { showSeparationTable(run); }), c.failure);
  if (fails) {
    EXPECT_EQ(run.step.number, c.failureStep);
  }

  EXPECT_TRUE(keys.empty());
  // Each Enter records one screen, so page n, counted from 0, is at index 5 + n. The assertion
  // guards the indexing below.
  ASSERT_EQ(io.screens.size(), c.typed.size() + pauses);
  for (std::size_t page = 0; page < pauses; ++page) {
    SCOPED_TRACE("page " + std::to_string(page + 1));
    const PageEnd end = page + 1 < c.pages.size() ? PageEnd::continuePause : PageEnd::returnPrompt;
    EXPECT_EQ(trimmedRows(io.screens[c.typed.size() + page]), tablePage(c.pages[page], end));
  }
  // A failing row is not written.
  if (fails) {
    // No Enter was read on the failing page, so it is taken from the console and not from the
    // recorded screens.
    EXPECT_EQ(trimmedRows(run.console.screen()), tablePage(c.pages.back(), PageEnd::failure));
  }
  EXPECT_EQ(run.defaults.bfl, c.bflAfter);
}

INSTANTIATE_TEST_SUITE_P(Ranges, SeparationTableTest, testing::ValuesIn(tableCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SeparationTableInputTest, AsksTheFivePromptsAtTheirPlacesAndKeepsTheAnswers) {
  ScriptedKeys keys;
  keys.line("10").line("100").line("150").line("300").line("50").line("ignored");
  ScreensAtEnter io(keys);
  RunContext run(io, io);
  run.console.setColours(14, 1);
  // A value other than the starting 0 shows that the brackets display the remembered default.
  run.defaults.bflIncrement = 25;

  showSeparationTable(run);

  ScreenRows prompts = test_support::emptyScreen();
  prompts[2] = rowWith({{30, title}});
  prompts[4] = rowWith({{20, "Enter f(a)  [ 0 ]  ? 10"}});
  prompts[5] = rowWith({{20, "Enter f(b)  [ 0 ]  ? 100"}});
  prompts[7] = rowWith({{10, "Enter INITIAL value of bfl  [ 0 ]  ? 150"}});
  prompts[8] = rowWith({{10, "Enter FINAL   value of bfl  [ 0 ]  ? 300"}});
  prompts[9] = rowWith({{10, "Enter bfl INCREMENT         [ 25 ]  ? 50"}});
  // Five answers and the closing pause make six screens; index 4 is the last prompt, with all five
  // answers still visible.
  ASSERT_EQ(io.screens.size(), 6u);
  EXPECT_EQ(trimmedRows(io.screens[4]), prompts);
  // Blanks of cleared rows and of the moves to a column take the current colours.
  EXPECT_TRUE(test_support::allCellsHave(run.console.screen(), yellowOnBlue));
  EXPECT_EQ(run.defaults.fa, 10);
  EXPECT_EQ(run.defaults.fb, 100);
  EXPECT_EQ(run.defaults.bflInitial, 150);
  EXPECT_EQ(run.defaults.bflFinal, 300);
  EXPECT_EQ(run.defaults.bflIncrement, 50);
  EXPECT_EQ(run.step.number, 200);
}

}  // namespace
}  // namespace vexlin
