// The beam diameter example (20, 100, 600, 2, 440) typed into the real
// program, at a terminal and through a pipe, as the README shows it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "support/e2e/pipe_run.h"
#include "support/e2e/screens.h"
#include "support/e2e/terminal_view.h"

namespace vexlin::test_support {
namespace {

struct PlacedText {
  int row;
  int column;
  std::string text;
};

// The finished screen, before Enter at its closing prompt. The trailing
// blanks belong to the numbers' display form.
const std::vector<PlacedText> finishedScreen = {
    {3, 30, "RaVozurerava Calculations"},
    {5, 20, "Enter f(a)  [ 0 ]  ? 20"},
    {6, 20, "Enter f(b)  [ 0 ]  ? 100"},
    {7, 20, "Enter BFL   [ 0 ]  ? 600"},
    {8, 20, "Separation = 140 "},
    {9, 20, "Enter INPUT Beam Diameter [ 0 ]  ? 2"},
    {10, 20, "Enter Distance of TEST LOCATION"},
    {11, 26, "from INPUT APERTURE [ 0 ]  ? 440"},
    {15, 25, "Output Beam Diameter =  12 "},
    {16, 25, "Diameter at 440 from Input =  6 "},
    {23, 20, "Press <ENTER> to return to Menu ? "},
};

// The menu, Enter at the two opening screens, choice 2, then the five values.
const std::string exampleKeys = "\r\r2\r20\r100\r600\r2\r440\r";

// The 25 rows as text with their trailing blanks removed.
std::array<std::string, 25> finishedRows() {
  std::array<std::string, 25> rows;
  for (const PlacedText& placed : finishedScreen) {
    std::string& row = rows[placed.row - 1];
    row = std::string(placed.column - 1, ' ') + placed.text;
    row.erase(row.find_last_not_of(' ') + 1);
  }
  return rows;
}

std::string cellsText(const TerminalScreen& screen, int row, int column, std::size_t length) {
  std::string text;
  for (std::size_t at = 0; at < length; ++at) {
    text += screen.cell(row, column + static_cast<int>(at)).text;
  }
  return text;
}

TEST(BeamDiameterAtATerminal, WorkedExampleShowsBothDiametersInYellowOnBlue) {
  TerminalView view;
  ASSERT_TRUE(view.waitForRow(titlePromptLine, titlePromptRow)) << view.screenText();
  view.session().send(exampleKeys);
  const std::array<std::string, 25> rows = finishedRows();
  ASSERT_TRUE(view.waitFor([&] {
    for (int row = 1; row <= 25; ++row) {
      if (view.rowText(row) != rows[row - 1]) return false;
    }
    return true;
  })) << view.screenText();

  for (const PlacedText& placed : finishedScreen) {
    EXPECT_EQ(cellsText(view.screen(), placed.row, placed.column, placed.text.size()), placed.text)
        << "row " << placed.row;
  }
  const TerminalColour yellow = TerminalColour::palette(11);
  const TerminalColour blue = TerminalColour::palette(4);
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      const TerminalCell cell = view.screen().cell(row, column);
      ASSERT_EQ(cell.foreground, yellow) << row << "," << column;
      ASSERT_EQ(cell.background, blue) << row << "," << column;
    }
  }
  EXPECT_EQ(view.screen().cursorRow(), 23);
  EXPECT_EQ(view.screen().cursorColumn(), 54);

  view.session().send("\r");
  ASSERT_TRUE(view.waitForRow(menuPromptLine, menuPromptRow)) << view.screenText();
  EXPECT_EQ(view.rowText(16), "");
  view.session().send("3\r");
  const std::optional<int> status = view.session().waitStatus();
  ASSERT_TRUE(status);
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
}

// The README's example run: the input ends at the closing prompt, so the
// last snapshot is the finished screen and the run ends as an ended input
// does.
TEST(BeamDiameterThroughAPipe, ReadmeExampleEndsOnTheFinishedScreen) {
  const PipeRun run = runWithPipes(vexlinBinary(), exampleKeys);
  const std::array<std::string, 25> rows = finishedRows();
  const std::string expected = [&] {
    std::string text;
    for (const std::string& row : rows) text += row + '\n';
    return text;
  }();
  EXPECT_EQ(lastSnapshot(run.output), expected);
  ASSERT_TRUE(WIFEXITED(run.status)) << run.status;
  EXPECT_EQ(WEXITSTATUS(run.status), 1);
  EXPECT_EQ(run.errors, "vexlin: the keyboard input ended\n");
}

}  // namespace
}  // namespace vexlin::test_support
