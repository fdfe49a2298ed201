/*
 * Checks the steps from a Screen to what has to be redrawn on a console: colours packed into an
 * attribute, a screen turned into a flat array of cells, and two such arrays compared to give the
 * runs that differ.
 */
#include "windows/console_cells.h"

#include <gtest/gtest.h>

#include <vector>

namespace vexlin {

// Stands outside the unnamed namespace because argument-dependent lookup would not search there
// for a type of vexlin.
void PrintTo(const CellRun& run, std::ostream* os) {
  *os << "row " << run.row << " [" << run.begin << ", " << run.end << ")";
}

namespace {

// The background is shifted up four bits: 14 on 1 gives 0x1E, with or without blink.
TEST(ConsoleAttribute, HoldsForegroundLowAndBackgroundAboveWithoutBlink) {
  struct Case {
    Colours colours;
    std::uint16_t attribute;
  };
  const Case cases[] = {
      {{7, 0, false}, 0x07}, {{14, 1, false}, 0x1E}, {{15, 7, false}, 0x7F},
      {{0, 4, false}, 0x40}, {{14, 1, true}, 0x1E},  {{9, 6, true}, 0x69},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(consoleAttribute(c.colours), c.attribute)
        << int{c.colours.foreground} << " on " << int{c.colours.background};
  }
}

TEST(ConsoleCells, TakeTheGlyphsOfTheCodePage) {
  Screen screen;
  const std::uint8_t codes[] = {0, 1, 'A', 127, 130, 201, 255};
  const char16_t glyphs[] = {u' ', u'\u263A', u'A', u'\u2302', u'\u00E9', u'\u2554', u'\u00A0'};
  for (std::size_t index = 0; index < std::size(codes); ++index) {
    // Rows and columns count from 1 here but from 0 in the cell array, so row 3 starts at index 2
    // * screenColumns.
    screen.set(3, static_cast<int>(index) + 1, {codes[index], {14, 1, false}});
  }
  const ConsoleCells cells = consoleCells(screen);
  for (std::size_t index = 0; index < std::size(codes); ++index) {
    const ConsoleCell& cell = cells[2 * screenColumns + index];
    EXPECT_EQ(cell.character, glyphs[index]) << int{codes[index]};
    EXPECT_EQ(cell.attribute, 0x1E);
  }
  EXPECT_EQ(cells[0], (ConsoleCell{u' ', 0x07}));
}

TEST(ChangedRuns, AreTheCellsThatDifferAndNoOthers) {
  const ConsoleCells blank = consoleCells(Screen{});
  EXPECT_TRUE(changedRuns(blank, blank).empty());

  ConsoleCells changed = blank;
  const auto set = [&changed](int row, int column) {
    changed[row * screenColumns + column].character = u'x';
  };
  set(0, 0);
  set(0, 1);
  set(0, 3);
  set(4, 79);
  set(5, 0);
  set(24, 79);
  // Columns are half-open: 0 and 1 join as [0, 2), and untouched column 2 splits off 3. Cells (4,
  // 79) and (5, 0) are neighbours in the array yet stay apart, since a run keeps to one row.
  const std::vector<CellRun> expected = {
      {0, 0, 2}, {0, 3, 4}, {4, 79, 80}, {5, 0, 1}, {24, 79, 80}};
  EXPECT_EQ(changedRuns(blank, changed), expected);

  ConsoleCells recoloured = blank;
  for (int column = 10; column < 20; ++column)
    recoloured[7 * screenColumns + column].attribute = 0x1E;
  EXPECT_EQ(changedRuns(blank, recoloured), (std::vector<CellRun>{{7, 10, 20}}));
}

}  // namespace
}  // namespace vexlin
