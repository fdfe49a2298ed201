/*
 * Tests the renderer by playing its bytes into a libvterm terminal and comparing that terminal
 * with the model, in each style of a table. A second group fixes the exact bytes of small edits,
 * where the point is how little is sent, and a third covers the notice for a terminal that is too
 * small. The renderer works out an update from what it sent before, so its output has to reach the
 * same terminal each time; show does both steps in the two fixtures.
 */
#include "terminal/renderer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

#include "support/screen_layout.h"
#include "support/terminal_match.h"
#include "support/vterm_screen.h"

namespace vexlin {

// Stands outside the unnamed namespace because GoogleTest finds it by argument-dependent lookup,
// which does not look in there.
void PrintTo(const TerminalStyle& style, std::ostream* os) {
  constexpr const char* modes[] = {"no colour", "palette", "true colour"};
  *os << modes[static_cast<int>(style.colour)] << (style.utf8 ? ", UTF-8" : ", ASCII");
}

namespace {

using testing::differenceFromModel;
using testing::VtermScreen;
using ColourMode = TerminalStyle::ColourMode;

using testing::putText;
using testing::yellowOnBlue;

Screen blankScreen(Colours colours) {
  Screen screen;
  for (Cell& cell : screen.cells) cell = Cell{' ', colours};
  return screen;
}

// The main menu as the program draws it, waiting for the choice.
Screen menuScreen() {
  Screen screen = blankScreen(yellowOnBlue);
  putText(screen, 3, 30, "RaVozurerava Calculations", yellowOnBlue);
  putText(screen, 8, 20, "1 . . . Separation vs BFL table", yellowOnBlue);
  putText(screen, 10, 20, "2 . . . Beam Diam at arbitrary locations", yellowOnBlue);
  putText(screen, 12, 20, "3 . . . Quit", yellowOnBlue);
  putText(screen, 23, 25, "Enter # of Option you want ? ", yellowOnBlue);
  screen.cursorRow = 23;
  // The question starts at column 25 and is 29 characters long, last blank included, so the answer
  // goes at 25 + 29 = 54.
  screen.cursorColumn = 54;
  return screen;
}

// Every code and every colour pair, blinking or not, with full rows and
// the last cell written.
Screen variedScreen() {
  Screen screen;
  for (int index = 0; index < screenRows * screenColumns; ++index) {
    // 7 has no factor in common with 256, so 256 cells in a row show every code. Cell 200, for
    // example, gets code 1400 % 256 = 120 and pair 200, which is colour 8 on 4, blinking.
    const int pair = index % 256;
    screen.cells[index] = Cell{static_cast<std::uint8_t>((index * 7) % 256),
                               Colours{static_cast<std::uint8_t>(pair % 16),
                                       static_cast<std::uint8_t>((pair / 16) % 8), pair >= 128}};
  }
  screen.cursorRow = 25;
  screen.cursorColumn = 80;
  return screen;
}

const TerminalStyle styles[] = {
    {ColourMode::palette, true},
    {ColourMode::trueColour, true},
    {ColourMode::none, true},
    {ColourMode::palette, false},
};

class RendererStyle : public ::testing::TestWithParam<TerminalStyle> {
 protected:
  // Renders and feeds the bytes to the terminal; yields them.
  std::string show(const Screen& screen, bool cursorVisible) {
    std::string bytes = renderer.render(screen, cursorVisible);
    terminal.feed(bytes);
    return bytes;
  }

  Renderer renderer{GetParam()};
  VtermScreen terminal;
};

TEST_P(RendererStyle, DrawsAWholeScreenExactly) {
  for (const Screen& screen : {menuScreen(), variedScreen()}) {
    // New ones for each screen, so that the second is a full redraw too and not an update of the
    // first.
    Renderer fresh(GetParam());
    VtermScreen clean;
    clean.feed(fresh.render(screen, true));
    EXPECT_EQ(differenceFromModel(clean, screen, true, GetParam()), "");
    EXPECT_EQ(clean.scrolledRows(), 0);
  }
}

TEST_P(RendererStyle, FullRedrawWipesWhateverTheTerminalShowed) {
  // Leaves colours, blink and a hidden cursor behind as well as text; the first render has to undo
  // them all.
  terminal.feed("\x1b[31;42;5mleft over\r\n\x1b[10;70Hmore text\x1b[?25l");
  show(menuScreen(), true);
  EXPECT_EQ(differenceFromModel(terminal, menuScreen(), true, GetParam()), "");

  terminal.feed("\x1b[0m\x1b[H\x1b[2Jgarbage");
  // The terminal changed without the renderer's knowledge; without this call the same screen again
  // would send nothing.
  renderer.invalidate();
  show(menuScreen(), true);
  EXPECT_EQ(differenceFromModel(terminal, menuScreen(), true, GetParam()), "");
}

// Random edits of a few cells, whole rows, scrolls and cursor moves: after
// every render the terminal shows exactly the model.
TEST_P(RendererStyle, KeepsTheTerminalEqualToTheModelThroughUpdates) {
  // A fixed seed and plain remainders repeat the same edits everywhere, whereas the standard
  // distributions differ between libraries.
  std::mt19937 random(20240);
  const auto below = [&random](int limit) {
    return static_cast<int>(random() % static_cast<unsigned>(limit));
  };
  const auto randomCell = [&]() {
    return Cell{static_cast<std::uint8_t>(below(256)),
                Colours{static_cast<std::uint8_t>(below(16)), static_cast<std::uint8_t>(below(8)),
                        below(8) == 0}};
  };
  Screen screen = variedScreen();
  for (int step = 0; step < 300; ++step) {
    switch (below(5)) {
      case 0:
        screen.cells[below(screenRows * screenColumns)] = randomCell();
        break;
      case 1: {
        const Cell cell = randomCell();
        const int row = below(screenRows) + 1;
        for (int column = 1; column <= screenColumns; ++column) screen.at(row, column) = cell;
        break;
      }
      case 2:
        // Moves rows 2 to lastScrollingRow up by one and leaves that last row as it was; the rows
        // below it stay still.
        std::copy(screen.cells.begin() + screenColumns,
                  screen.cells.begin() + lastScrollingRow * screenColumns, screen.cells.begin());
        break;
      case 3:
        for (int n = below(12); n > 0; --n) screen.cells[below(screenRows * 80)] = randomCell();
        break;
      default:
        break;
    }
    screen.cursorPending = below(10) == 0;
    screen.cursorRow = screen.cursorPending ? lastScrollingRow : below(screenRows) + 1;
    screen.cursorColumn = screen.cursorPending ? screenColumns : below(screenColumns) + 1;
    const bool cursorVisible = below(4) != 0;
    show(screen, cursorVisible);
    // Stops at the first difference, since later steps build on the same terminal and could fail
    // for that reason alone.
    ASSERT_EQ(differenceFromModel(terminal, screen, cursorVisible, GetParam()), "")
        << "at step " << step;
  }
  EXPECT_EQ(terminal.scrolledRows(), 0);
}

TEST_P(RendererStyle, SendsNothingWhenNothingChanged) {
  show(menuScreen(), true);
  EXPECT_EQ(show(menuScreen(), true), "");
  show(menuScreen(), false);
  EXPECT_EQ(show(menuScreen(), false), "");
}

std::string styleName(const ::testing::TestParamInfo<TerminalStyle>& info) {
  const char* modes[] = {"NoColour", "Palette", "TrueColour"};
  return std::string(modes[static_cast<int>(info.param.colour)]) +
         (info.param.utf8 ? "Utf8" : "Ascii");
}

INSTANTIATE_TEST_SUITE_P(Styles, RendererStyle, ::testing::ValuesIn(styles), styleName);

class RendererBytes : public ::testing::Test {
 protected:
  // Draws the menu first, so that a later show gives only the bytes of the change.
  void SetUp() override { terminal.feed(renderer.render(screen, true)); }
  std::string show(bool cursorVisible = true) {
    std::string bytes = renderer.render(screen, cursorVisible);
    terminal.feed(bytes);
    return bytes;
  }
  void expectTerminalShowsScreen(bool cursorVisible = true) {
    EXPECT_EQ(differenceFromModel(terminal, screen, cursorVisible, TerminalStyle{}), "");
  }

  Screen screen = menuScreen();
  Renderer renderer{TerminalStyle{}};
  VtermScreen terminal;
};

TEST_F(RendererBytes, AnEchoedKeyAtTheCursorCostsOneByte) {
  // The cursor already stands at 54 and the colours are in force, so the character alone draws the
  // cell and moves the cursor to 55.
  putText(screen, 23, 54, "1", yellowOnBlue);
  screen.cursorColumn = 55;
  EXPECT_EQ(show(), "1");
  expectTerminalShowsScreen();
}

TEST_F(RendererBytes, ABackspaceCostsThreeBytes) {
  putText(screen, 23, 54, "12", yellowOnBlue);
  screen.cursorColumn = 56;
  show();
  putText(screen, 23, 55, " ", yellowOnBlue);
  screen.cursorColumn = 55;
  // One step back from 56 to 55, a blank that moves on to 56, and one step back again.
  EXPECT_EQ(show(), "\b \b");
  expectTerminalShowsScreen();
}

TEST_F(RendererBytes, ACursorMoveAloneSendsOnlyTheMove) {
  screen.cursorColumn = 20;
  EXPECT_EQ(show(), "\x1b[34D");
  screen.cursorColumn = 19;
  EXPECT_EQ(show(), "\b");
  screen.cursorRow = 24;
  EXPECT_EQ(show(), "\x1b[B");
}

TEST_F(RendererBytes, HidingTheCursorSendsOnlyTheHide) {
  EXPECT_EQ(show(false), "\x1b[?25l");
  expectTerminalShowsScreen(false);
}

TEST_F(RendererBytes, ChangesOnSeveralRowsHideTheCursorWhileWriting) {
  putText(screen, 1, 1, "a", yellowOnBlue);
  putText(screen, 2, 1, "b", yellowOnBlue);
  const std::string bytes = show();
  EXPECT_EQ(bytes.substr(0, 6), "\x1b[?25l");
  EXPECT_EQ(bytes.substr(bytes.size() - 6), "\x1b[?25h");
  expectTerminalShowsScreen();
}

TEST_F(RendererBytes, ColoursAreSentOnlyWhenTheyChange) {
  putText(screen, 5, 1, "ab", Colours{15, 4, false});
  putText(screen, 5, 3, "cd", Colours{15, 4, true});
  screen.cursorRow = 5;
  screen.cursorColumn = 5;
  // Row 5 is sent without a column, which means column 1. Colour 15 becomes 97, and background 4,
  // red in PC order, becomes 41, since ANSI counts red as 1. The blink adds only its 5 because the
  // colours stay.
  EXPECT_EQ(show(), "\x1b[5H\x1b[97;41mab\x1b[5mcd");
  expectTerminalShowsScreen();
}

TEST_F(RendererBytes, TheLastCellDoesNotScroll) {
  putText(screen, 25, 79, "xy", yellowOnBlue);
  show(false);
  putText(screen, 25, 80, "z", yellowOnBlue);
  show(true);
  expectTerminalShowsScreen();
  EXPECT_EQ(terminal.scrolledRows(), 0);
  // A scroll would have carried the title from row 3 to row 2; the 29 blanks are there because it
  // starts at column 30.
  EXPECT_EQ(terminal.rowText(3), std::string(29, ' ') + "RaVozurerava Calculations");
}

TEST_F(RendererBytes, APendingCursorStandsAtTheEndOfRow24) {
  screen.cursorPending = true;
  screen.cursorRow = 24;
  screen.cursorColumn = 80;
  show();
  EXPECT_EQ(terminal.cursorRow(), 24);
  EXPECT_EQ(terminal.cursorColumn(), 80);
}

TEST(RendererNotice, SaysOnLineOneHowLargeTheTerminalMustBe) {
  Renderer renderer{TerminalStyle{}};
  VtermScreen small(20, 70);
  small.feed(renderer.render(menuScreen(), true));
  small.feed(renderer.renderTooSmallNotice(20, 70));
  EXPECT_EQ(small.rowText(1), "vexlin needs a terminal of at least 80x25; this one is 70x20");
  for (int row = 2; row <= 20; ++row) EXPECT_EQ(small.rowText(row), "") << "row " << row;

  VtermScreen large;
  large.feed("left over");
  // The notice replaced the menu, so the renderer must draw it all again although the model is the
  // one it rendered before.
  large.feed(renderer.render(menuScreen(), true));
  EXPECT_EQ(differenceFromModel(large, menuScreen(), true, TerminalStyle{}), "");
}

TEST(RendererNotice, StaysOnOneLineOfANarrowTerminal) {
  Renderer renderer{TerminalStyle{}};
  VtermScreen narrow(10, 30);
  narrow.feed(renderer.renderTooSmallNotice(10, 30));
  // The 30th character of the message is the blank after "at", which rowText drops; the rest is
  // cut and does not wrap to row 2.
  EXPECT_EQ(narrow.rowText(1), "vexlin needs a terminal of at");
  EXPECT_EQ(narrow.rowText(2), "");
}

}  // namespace
}  // namespace vexlin
