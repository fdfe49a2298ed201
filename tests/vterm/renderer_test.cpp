/*
 * Checks the bytes the renderer sends by playing them into emulated terminals and comparing what
 * those show with the Screen that was drawn. One group runs under a table of terminal styles, with
 * fixed screens and long runs of random edits; another pins the exact bytes of small updates,
 * where the shortest form matters. A Renderer remembers what it last sent, so the order of calls
 * counts: a first render draws everything, later ones send differences, and invalidate must follow
 * whenever something else has written to the terminal. The last tests cover the notice for
 * terminals that are too small.
 */
#include "terminal/renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "support/core/recorded_run.h"
#include "support/core/screen_layout.h"
#include "support/vterm/model_terminal.h"
#include "support/vterm/terminal_match.h"
#include "support/vterm/vterm_screen.h"
#include "terminal/too_small_notice.h"

namespace vexlin {
namespace {

using test_support::asSentOnTheLine;
using test_support::differenceFromModel;
using test_support::mainMenuScreen;
using test_support::ModelTerminal;
using test_support::VtermScreen;
using ColourMode = TerminalStyle::ColourMode;

using test_support::putText;
using test_support::yellowOnBlue;

// Even the blanks carry the given colours, so a renderer that leaves them in the terminal's
// default colours is caught.
Screen blankScreen(Colours colours) {
  Screen screen;
  screen.fill(Cell{' ', colours});
  return screen;
}

// Every code and every colour pair, blinking or not, with full rows and
// the last cell written.
Screen variedScreen() {
  Screen screen;
  for (int index = 0; index < screenRows * screenColumns; ++index) {
    const int pair = index % 256;
    // Stepping by 7, which shares no factor with 256, passes through all 256 codes in 256 cells.
    // Cell 300, for instance, has pair 44 and code 52: foreground 12, background 2, not blinking.
    screen.setCell(index, Cell{static_cast<std::uint8_t>((index * 7) % 256),
                               Colours{static_cast<std::uint8_t>(pair % 16),
                                       static_cast<std::uint8_t>((pair / 16) % 8), pair >= 128}});
  }
  // The cursor stands on the last cell, where a terminal that wraps may hold back a scroll after
  // the cell is written.
  screen.cursorRow = 25;
  screen.cursorColumn = 80;
  return screen;
}

// The name becomes part of the test's name, so it must be unique in the table and made of letters
// and digits.
struct StyleCase {
  const char* name;
  TerminalStyle style;
};
// GoogleTest finds this by the argument's type and prints the name in failures instead of the raw
// bytes of the struct.
void PrintTo(const StyleCase& style, std::ostream* os) { *os << style.name; }

// The styles are filled by position. The third value is eraseTakesBackground, which differs
// between the InColour and InDefault entries; the fifth and sixth, left out where they don't
// matter, turn on line feeds and wrapping.
const StyleCase styles[] = {
    {"PaletteErasingInColour", {ColourMode::palette, true, true, true}},
    {"PaletteErasingInDefault", {ColourMode::palette, true, false, true}},
    {"TrueColourErasingInColour", {ColourMode::trueColour, true, true, true}},
    {"TrueColourErasingInDefault", {ColourMode::trueColour, true, false, true}},
    {"EightColoursErasingInColour", {ColourMode::eightColours, true, true, true}},
    {"EightColoursErasingInDefault", {ColourMode::eightColours, true, false, true}},
    {"NoColour", {ColourMode::none, true, false, true}},
    {"AsciiWithoutColumnMoves", {ColourMode::palette, false, true, false}},
    // Behind a terminal device's output processing, 80 columns wide.
    {"LineFeedsAndWrappingErasingInColour", {ColourMode::palette, true, true, true, true, true}},
    {"LineFeedsAndWrappingErasingInDefault",
     {ColourMode::eightColours, true, false, true, true, true}},
    {"WrappingWithoutColumnMoves", {ColourMode::none, false, false, false, false, true}},
};

// Random edits of a few cells, whole rows, the ends of rows, a cleared
// screen with a few texts, scrolls and cursor moves, as the program makes
// them.
class RandomEdits {
 public:
  // The tests pass constant seeds, so a failing step comes up again when the same build is run
  // again.
  explicit RandomEdits(unsigned seed) : random_(seed) {}

  // Makes one edit of the cells, or none, then always places the cursor anew. Edits may reach row
  // 25 whatever cursorRows is; the limit holds for the cursor alone.
  void apply(Screen& screen, int cursorRows) {
    switch (below(7)) {
      case 0:
        screen.setCell(below(cellCount), randomCell());
        break;
      case 1: {
        const Cell cell = randomCell();
        const int row = below(screenRows) + 1;
        for (int column = 1; column <= screenColumns; ++column) screen.set(row, column, cell);
        break;
      }
      case 2:
        screen.moveRowsUp(2, lastScrollingRow);
        break;
      case 3:
        // Between 0 and 11 cells; the same cell may be picked twice, and with 0 only the cursor
        // can change.
        for (int n = below(12); n > 0; --n) screen.setCell(below(cellCount), randomCell());
        break;
      case 4: {
        const Cell blank{' ', randomCell().colours};
        const int row = below(screenRows) + 1;
        // The first column is 1 to 80, so between one cell and the whole row goes blank, up to the
        // right edge, where a renderer may use an erase.
        for (int column = below(screenColumns) + 1; column <= screenColumns; ++column) {
          screen.set(row, column, blank);
        }
        break;
      }
      case 5: {
        Colours colours = randomCell().colours;
        // Replaces the blink that randomCell chose one time in eight, so whole blinking screens
        // come one time in four here.
        colours.blink = below(4) == 0;
        screen = blankScreen(colours);
        for (int n = below(6); n > 0; --n) {
          // The text has 19 characters and starts at column 60 at the latest, so it ends by column
          // 78 and stays in its row.
          putText(screen, below(screenRows) + 1, below(60) + 1, "Enter f(a) [ 0 ] ? ", colours);
        }
        break;
      }
      // The seventh choice leaves the cells alone, so that updates moving nothing but the cursor
      // are covered too.
      default:
        break;
    }
    // A pending cursor belongs at the end of row 24, so row and column are forced there. That row
    // also exists on the 24-row terminals, so it suits either value of cursorRows.
    screen.cursorPending = below(10) == 0;
    screen.cursorRow = screen.cursorPending ? lastScrollingRow : below(cursorRows) + 1;
    screen.cursorColumn = screen.cursorPending ? screenColumns : below(screenColumns) + 1;
  }
  // Draws from the same generator as the edits, so adding or removing a call changes all the edits
  // after it.
  bool oneIn(int n) { return below(n) == 0; }

 private:
  // Yields 0 to limit - 1, so callers add 1 for rows and columns, which count from 1. The limit
  // must be above zero, as it is a divisor.
  int below(int limit) { return static_cast<int>(random_() % static_cast<unsigned>(limit)); }
  // Foregrounds run from 0 to 15 and backgrounds from 0 to 7, the same ranges variedScreen covers.
  Cell randomCell() {
    return Cell{static_cast<std::uint8_t>(below(256)),
                Colours{static_cast<std::uint8_t>(below(16)), static_cast<std::uint8_t>(below(8)),
                        below(8) == 0}};
  }

  std::mt19937 random_;
};

// Each render goes to two terminals: libvterm, whose erasing paints with
// the current colours, and the model terminal, erasing as the style says
// the terminal does. What is drawn must be right on both.
class RendererStyle : public testing::TestWithParam<StyleCase> {
 protected:
  // GoogleTest sets the parameter before it constructs the fixture, so style() can already be used
  // here to set up the members.
  explicit RendererStyle(int rows = screenRows)
      : rows_(rows),
        vterm_(rows),
        model_(style().eraseTakesBackground ? ModelTerminal::Erase::withCurrentColours
                                            : ModelTerminal::Erase::withDefaultColours,
               rows) {
    // In this mode bright foregrounds are sent as bold, so libvterm has to show bold as bright or
    // each bright cell would count as different.
    if (style().colour == ColourMode::eightColours) vterm_.showBoldAsBright();
  }

  static const TerminalStyle& style() { return GetParam().style; }

  // Renders and feeds the bytes to both terminals; yields them.
  std::string show(const Screen& screen, bool cursorVisible,
                   const RowSet& changedRows = RowSet().set()) {
    // By default all rows are named as changed, so a test that says nothing about rows lets the
    // renderer find the differences itself.
    std::string bytes = renderer_.render(screen, cursorVisible, rows_, changedRows);
    // The terminals get the bytes as they arrive on the line, where a line feed may have become CR
    // LF; the caller gets them as the renderer made them.
    feed(asSentOnTheLine(bytes, style()));
    return bytes;
  }
  // Called directly, this writes behind the renderer's back: the terminals change while the
  // renderer still believes in its last screen.
  void feed(std::string_view bytes) {
    vterm_.feed(bytes);
    model_.feed(bytes);
  }
  // Where either terminal differs from the model; empty when both agree.
  std::string difference(const Screen& screen, bool cursorVisible) const {
    // The first difference found is the one reported: libvterm's, then the model terminal's. Only
    // when both show the right cells are the quieter faults looked for.
    std::string found = differenceFromModel(vterm_, screen, cursorVisible, style());
    if (found.empty()) found = differenceFromModel(model_, screen, cursorVisible, style());
    if (!found.empty()) return found;
    // A sequence the model terminal doesn't know fails the test even if the screen came out right,
    // since its effect was not modelled.
    if (!model_.unknown().empty()) return "unknown to the model: " + model_.unknown();
    // Rows scrolled off the top count as a difference too, even where later drawing has covered
    // the traces.
    if (vterm_.scrolledRows() != 0 || model_.scrolledRows() != 0) return "scrolled";
    return {};
  }

  Renderer renderer_{style()};

 private:
  int rows_;
  VtermScreen vterm_;
  ModelTerminal model_;
};

TEST_P(RendererStyle, DrawsAWholeScreenExactly) {
  for (const Screen& screen : {mainMenuScreen(), variedScreen()}) {
    // Without this the second screen would go out as an update of the first, not as a whole
    // screen.
    renderer_.invalidate();
    show(screen, true);
    EXPECT_EQ(difference(screen, true), "");
  }
}

TEST_P(RendererStyle, FullRedrawWipesWhateverTheTerminalShowed) {
  // Leaves red on green, blinking, with text on row 10 and a hidden cursor: a first render can
  // take neither colours, cells nor cursor for granted.
  feed("\x1b[31;42;5mleft over\r\n\x1b[10;70Hmore text\x1b[?25l");
  show(mainMenuScreen(), true);
  EXPECT_EQ(difference(mainMenuScreen(), true), "");

  feed("\x1b[0m\x1b[H\x1b[2Jgarbage");
  // The screen to show is the same as before, so without this call the renderer would send nothing
  // and the garbage would stay.
  renderer_.invalidate();
  show(mainMenuScreen(), true);
  EXPECT_EQ(difference(mainMenuScreen(), true), "");
}

// After every render the terminals show exactly the model.
TEST_P(RendererStyle, KeepsTheTerminalEqualToTheModelThroughUpdates) {
  RandomEdits edits(20240);
  Screen screen = variedScreen();
  for (int step = 0; step < 400; ++step) {
    edits.apply(screen, screenRows);
    const bool cursorVisible = !edits.oneIn(4);
    show(screen, cursorVisible);
    // ASSERT stops at the first bad step, because each step builds on the last and later failures
    // would only follow from it.
    ASSERT_EQ(difference(screen, cursorVisible), "") << "at step " << step;
  }
}

// Told only the rows that changed, as a window's output tells it; after an
// invalidate, whatever it is told, it draws everything again.
TEST_P(RendererStyle, KeepsTheTerminalEqualToTheModelWhenToldTheChangedRows) {
  RandomEdits edits(7031);
  Screen screen = variedScreen();
  show(screen, true);
  for (int step = 0; step < 400; ++step) {
    // The copy is taken before the edit, so the rows named below are those whose cells differ, not
    // those an edit merely touched: a cell may be set to what it already held.
    const Screen before = screen;
    edits.apply(screen, screenRows);
    RowSet changedRows;
    for (int row = 1; row <= screenRows; ++row) {
      bool changed = false;
      for (int column = 1; column <= screenColumns; ++column) {
        changed = changed || screen.at(row, column) != before.at(row, column);
      }
      // Rows count from 1 and bits from 0, so row 25 is bit 24.
      changedRows.set(static_cast<std::size_t>(row - 1), changed);
    }
    if (edits.oneIn(20)) {
      feed("\x1b[0m\x1b[H\x1b[2Jgarbage");
      renderer_.invalidate();
      // Names no row at all, the hardest case: after invalidate the renderer must still draw all
      // rows, or the garbage stays.
      changedRows.reset();
    }
    const bool cursorVisible = !edits.oneIn(4);
    show(screen, cursorVisible, changedRows);
    ASSERT_EQ(difference(screen, cursorVisible), "") << "at step " << step;
  }
}

// Asked both with the cursor shown and hidden; the first call of each pair brings the terminal to
// that state, and the second must be empty.
TEST_P(RendererStyle, SendsNothingWhenNothingChanged) {
  show(mainMenuScreen(), true);
  EXPECT_EQ(show(mainMenuScreen(), true), "");
  show(mainMenuScreen(), false);
  EXPECT_EQ(show(mainMenuScreen(), false), "");
}

// A terminal one row short gets the first 24 rows, and nothing below.
class RendererOn24Rows : public RendererStyle {
 protected:
  // Passes 24 to the base, which sizes both terminals and is handed to render on each show.
  RendererOn24Rows() : RendererStyle(lastScrollingRow) {}
};

TEST_P(RendererOn24Rows, DrawsTheFirst24RowsThroughUpdates) {
  RandomEdits edits(20241);
  Screen screen = mainMenuScreen();
  for (int step = 0; step < 150; ++step) {
    // Cells on row 25 still change here, so the test also shows that they are held back; just the
    // cursor is kept to rows 1 to 24.
    edits.apply(screen, lastScrollingRow);
    const bool cursorVisible = !edits.oneIn(4);
    show(screen, cursorVisible);
    ASSERT_EQ(difference(screen, cursorVisible), "") << "at step " << step;
  }
}

// Gives each test its style's name in place of a number, so one style can be picked with a filter.
const auto styleName = [](const auto& info) { return std::string(info.param.name); };
INSTANTIATE_TEST_SUITE_P(Styles, RendererStyle, testing::ValuesIn(styles), styleName);
INSTANTIATE_TEST_SUITE_P(Styles, RendererOn24Rows, testing::ValuesIn(styles), styleName);

// The bytes themselves, on an xterm-like terminal unless a test says otherwise.
class RendererBytes : public testing::Test {
 protected:
  // The whole menu goes out here, so what show returns in a test is the update alone. It leaves
  // the cursor at row 23, column 54, where the expected bytes below begin.
  void SetUp() override { terminal.feed(renderer.render(screen, true)); }
  // The bytes are fed as they are: this style leaves line feeds and wrapping off, so nothing is
  // converted on the way.
  std::string show(bool cursorVisible = true) {
    std::string bytes = renderer.render(screen, cursorVisible);
    terminal.feed(bytes);
    return bytes;
  }
  void expectTerminalShowsScreen(bool cursorVisible = true) {
    EXPECT_EQ(differenceFromModel(terminal, screen, cursorVisible, style), "");
  }

  // Must stay declared before renderer, which is built from it; members are initialised in the
  // order they are declared.
  TerminalStyle style{ColourMode::palette, true, true, true};
  Screen screen = mainMenuScreen();
  Renderer renderer{style};
  VtermScreen terminal;
};

// The digit falls where the cursor stands, in colours already set, and writing it carries the
// cursor to column 55, so neither a move nor a colour is needed.
TEST_F(RendererBytes, AnEchoedKeyAtTheCursorCostsOneByte) {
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
  // From column 56, the first backspace goes to 55, the space blanks the 2 and moves on to 56, and
  // the second backspace returns to 55.
  EXPECT_EQ(show(), "\b \b");
  expectTerminalShowsScreen();
}

TEST_F(RendererBytes, ACursorMoveAloneSendsOnlyTheMove) {
  screen.cursorColumn = 20;
  // Five bytes for the column alone, where 34 backspaces from column 54 would do the same; one
  // column to the left, a single backspace wins.
  EXPECT_EQ(show(), "\x1b[20G");
  screen.cursorColumn = 19;
  EXPECT_EQ(show(), "\b");
  screen.cursorRow = 24;
  EXPECT_EQ(show(), "\x1b[B");
  screen.cursorRow = 25;
  screen.cursorColumn = 1;
  // Four bytes, one down and a carriage return, against five for ESC [ 25 H.
  EXPECT_EQ(show(), "\x1b[B\r");
}

TEST_F(RendererBytes, HidingTheCursorSendsOnlyTheHide) {
  EXPECT_EQ(show(false), "\x1b[?25l");
  expectTerminalShowsScreen(false);
}

// The cursor is seen going along with what an update writes, as in
// typing; it is hidden only where it would go back over it.
TEST_F(RendererBytes, HidesTheCursorOnlyWhereItWouldGoBackOverTheUpdate) {
  putText(screen, 23, 54, "1", yellowOnBlue);
  putText(screen, 24, 25, "Enter f(a) [ 0 ] ? ", yellowOnBlue);
  screen.cursorRow = 24;
  screen.cursorColumn = 44;
  const std::string prompt = show();
  // The prefix is common to hiding and showing, so this rules out both.
  EXPECT_EQ(prompt.find("\x1b[?25"), std::string::npos) << prompt;
  expectTerminalShowsScreen();

  // A whole page, drawn from the top down to its prompt.
  screen = blankScreen(yellowOnBlue);
  for (int row = 2; row <= 20; ++row) putText(screen, row, 10, "Back Focal Length", yellowOnBlue);
  putText(screen, 23, 20, "Press <ENTER> to continue ? ", yellowOnBlue);
  screen.cursorRow = 23;
  screen.cursorColumn = 48;
  const std::string page = show();
  EXPECT_EQ(page.find("\x1b[?25"), std::string::npos) << page;
  expectTerminalShowsScreen();

  // The cursor is at row 23. The update goes on to row 25, so the cursor must come back up over
  // it, and the hide and show have to enclose everything else sent.
  putText(screen, 5, 10, "Separation", yellowOnBlue);
  putText(screen, 25, 1, "F1", yellowOnBlue);
  const std::string pastTheCursor = show();
  EXPECT_EQ(pastTheCursor.substr(0, 6), "\x1b[?25l");
  EXPECT_EQ(pastTheCursor.substr(pastTheCursor.size() - 6), "\x1b[?25h");
  expectTerminalShowsScreen();
}

TEST_F(RendererBytes, ColoursAreSentOnlyWhenTheyChange) {
  putText(screen, 5, 1, "ab", Colours{15, 4, false});
  putText(screen, 5, 3, "cd", Colours{15, 4, true});
  screen.cursorRow = 5;
  screen.cursorColumn = 5;
  // Colour numbers are not the terminal's: foreground 15 goes out as 97 and background 4 as 41.
  // For the second pair only blinking is new, so ESC [ 5 m is sent without repeating the colours.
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
  // The title is still on row 3; had writing the last cell scrolled the screen, it would be on row
  // 2.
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

TEST_F(RendererBytes, TheEndOfARowGoesBlankWithOneErase) {
  putText(screen, 9, 20, std::string(40, ' '), yellowOnBlue);
  // The three bytes of ESC [ K stand for 40 spaces. It clears to the right edge, which is right
  // only because the rest of the row is blank in the same colours; then the cursor goes back.
  EXPECT_EQ(show(), "\x1b[9;20H\x1b[K\x1b[23;54H");
  expectTerminalShowsScreen();
}

TEST_F(RendererBytes, AScreenGoneMostlyBlankIsErasedBelowAndWrittenAgain) {
  screen = blankScreen(yellowOnBlue);
  putText(screen, 20, 10, "Press <ENTER> to start over? ", yellowOnBlue);
  screen.cursorRow = 20;
  screen.cursorColumn = 39;
  // The text is 29 characters from column 10. Its last blank is already on the erased screen, yet
  // writing it puts the cursor at column 39 with no further move.
  EXPECT_EQ(show(), "\x1b[H\x1b[J\x1b[20;10HPress <ENTER> to start over? ");
  expectTerminalShowsScreen();
}

// Without bce an erase would leave the terminal's own colours: blanks go
// out as spaces in theirs.
TEST_F(RendererBytes, WithoutBackgroundColourEraseBlanksAreWritten) {
  TerminalStyle plainStyle = style;
  plainStyle.eraseTakesBackground = false;
  Renderer plain(plainStyle);
  // The model terminal is needed here: libvterm erases with the current colours, so a wrong erase
  // would look right on it.
  ModelTerminal model(ModelTerminal::Erase::withDefaultColours);
  model.feed(plain.render(screen, true));
  putText(screen, 9, 20, std::string(40, ' '), yellowOnBlue);
  const std::string bytes = plain.render(screen, true);
  model.feed(bytes);
  EXPECT_EQ(bytes, "\x1b[9;20H" + std::string(40, ' ') + "\x1b[23;54H");
  EXPECT_EQ(differenceFromModel(model, screen, true, plainStyle), "");
}

// Behind a terminal device's output processing, where a line feed goes
// out as CR LF: two bytes on the wire that start the next row. The
// terminal is 80 columns wide and wraps there.
struct MoveCase {
  const char* name;
  // Cells written on the menu screen, each at a row and column, in turn.
  std::vector<std::tuple<int, int, std::string>> texts;
  // Where the cursor must end up. Most cases end just behind their last text, so no closing move
  // is expected.
  int cursorRow;
  int cursorColumn;
  bool wraps;
  // As the renderer makes them, before a line feed turns into CR LF.
  std::string bytes;
};
void PrintTo(const MoveCase& move, std::ostream* os) { *os << move.name; }

class RendererOnTheLine : public testing::TestWithParam<MoveCase> {};

TEST_P(RendererOnTheLine, TakesTheShortestMovesOnTheWire) {
  const MoveCase& given = GetParam();
  const TerminalStyle style{ColourMode::palette, true, true, true, true, given.wraps};
  Renderer renderer(style);
  VtermScreen terminal;
  Screen screen = mainMenuScreen();
  // Draws the menu first, so that the next render holds just the moves and texts of the case.
  terminal.feed(asSentOnTheLine(renderer.render(screen, true), style));
  for (const auto& [row, column, text] : given.texts)
    putText(screen, row, column, text, yellowOnBlue);
  screen.cursorRow = given.cursorRow;
  screen.cursorColumn = given.cursorColumn;
  const std::string bytes = renderer.render(screen, true);
  EXPECT_EQ(bytes, given.bytes);
  terminal.feed(asSentOnTheLine(bytes, style));
  EXPECT_EQ(differenceFromModel(terminal, screen, true, style), "");
  EXPECT_EQ(terminal.scrolledRows(), 0);
}

// In the second case a line feed and ESC [ 26 G take seven bytes on the wire, one fewer than
// placing the cursor. In the wrapping case 85 characters fill row 14 and run 5 cells into row 15,
// so the cursor ends at column 6. In the last case the cursor returns from row 25 to row 23, over
// what was written, and so is hidden meanwhile.
INSTANTIATE_TEST_SUITE_P(
    Moves, RendererOnTheLine,
    testing::Values(
        MoveCase{"ALineFeedStartsTheNextRow",
                 {{23, 54, "1"}, {24, 1, "Enter f(a) ? "}},
                 24,
                 14,
                 true,
                 "1\nEnter f(a) ? "},
        // ESC [ 11 ; 26 H and ESC [ B ESC [ 44 D take eight bytes.
        MoveCase{"ALineFeedThenAColumnMove",
                 {{10, 69, "X"}, {11, 26, "Y"}},
                 11,
                 27,
                 true,
                 "\x1b[10;69HX\n\x1b[26GY"},
        // Two line feeds are four bytes on the wire, ESC [ 12 H five.
        MoveCase{"TwoLineFeeds", {{10, 9, "a"}, {12, 1, "b"}}, 12, 2, true, "\x1b[10;9Ha\n\nb"},
        MoveCase{"AFullRowWrapsIntoTheNext",
                 {{14, 1, std::string(85, 'x')}},
                 15,
                 6,
                 true,
                 "\x1b[14H" + std::string(85, 'x')},
        MoveCase{"WithoutWrappingTheNextRowIsPlaced",
                 {{14, 1, std::string(85, 'x')}},
                 15,
                 6,
                 false,
                 "\x1b[14H" + std::string(80, 'x') + "\x1b[15H" + std::string(5, 'x')},
        // Row 25 is the last: writing on past it would scroll.
        MoveCase{
            "TheLastRowDoesNotWrap",
            {{24, 1, std::string(80, 'y')}, {25, 1, std::string(80, 'z')}},
            23,
            54,
            true,
            "\x1b[?25l\n" + std::string(80, 'y') + std::string(80, 'z') + "\x1b[23;54H\x1b[?25h"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RendererEightColours, SendsBrightForegroundsAsBold) {
  Renderer renderer{TerminalStyle{ColourMode::eightColours, true, true, true}};
  Screen screen = mainMenuScreen();
  const std::string first = renderer.render(screen, true);
  EXPECT_NE(first.find("\x1b[0;1;33;44m"), std::string::npos) << first;
  putText(screen, 5, 1, "a", Colours{6, 1, false});
  putText(screen, 5, 2, "b", yellowOnBlue);
  screen.cursorRow = 5;
  screen.cursorColumn = 3;
  // Foreground 6 is the plain form of the bright yellow: 22 turns bold off and 33 sets the colour.
  // The bright cell after it then needs bold alone, and the background is not sent again.
  EXPECT_EQ(renderer.render(screen, true), "\x1b[5H\x1b[22;33ma\x1b[1mb");
}

TEST(RendererNotice, SaysOnLineOneHowLargeTheTerminalMustBe) {
  Renderer renderer{TerminalStyle{}};
  VtermScreen small(20, 70);
  // A whole 80-column screen goes into a window of 20 rows and 70 columns, so the notice has
  // plenty of leftovers to clear.
  small.feed(renderer.render(mainMenuScreen(), true));
  // The notice bypasses the renderer. Without this call the later render of the same menu would
  // send nothing to the large terminal.
  renderer.invalidate();
  small.feed(tooSmallNoticeOnTerminal(20, 70));
  EXPECT_EQ(small.rowText(1), "vexlin needs a terminal of at least 80x25; this one is 70x20");
  for (int row = 2; row <= 20; ++row) EXPECT_EQ(small.rowText(row), "") << "row " << row;

  VtermScreen large;
  large.feed("left over");
  large.feed(renderer.render(mainMenuScreen(), true));
  EXPECT_EQ(differenceFromModel(large, mainMenuScreen(), true, TerminalStyle{}), "");
}

struct NoticeCase {
  const char* name;
  // Rows come first here, but the notice names columns first: 1 row of 12 columns reads 12x1.
  int rows;
  int columns;
  // From row 1 on; every row below stays blank.
  std::vector<std::string> lines;
};
void PrintTo(const NoticeCase& notice, std::ostream* os) { *os << notice.name; }

// The notice on one row, as where its longest form fits.
std::string onOneRow(const std::string& size) {
  // The words take 55 characters, so the size 59x1 fills 59 columns exactly, while 58 columns are
  // one too few.
  return "vexlin needs a terminal of at least 80x25; this one is " + size;
}

class TooSmallNotice : public testing::TestWithParam<NoticeCase> {};

// Both sizes are read whole at any size, in the longest form that fits,
// wrapped at blanks over the rows there are; where only the size needed
// fits, that alone; nothing at all rather than a number cut.
TEST_P(TooSmallNotice, NamesBothSizesWholeInTheLongestFormThatFits) {
  const NoticeCase& given = GetParam();
  Renderer renderer{TerminalStyle{}};
  VtermScreen window(given.rows, given.columns);
  window.feed(renderer.render(mainMenuScreen(), true));
  // Drawing the full screen in a small window may itself scroll it, so the count is taken
  // afterwards and the notice must not add to it.
  const int scrolled = window.scrolledRows();
  window.feed(tooSmallNoticeOnTerminal(given.rows, given.columns));
  for (int row = 1; row <= given.rows; ++row) {
    const std::size_t index = static_cast<std::size_t>(row - 1);
    // Rows past the listed lines must be blank, which also proves that the menu drawn before is
    // gone.
    EXPECT_EQ(window.rowText(row), index < given.lines.size() ? given.lines[index] : "")
        << "row " << row;
  }
  EXPECT_EQ(window.scrolledRows(), scrolled);
  EXPECT_FALSE(window.cursorVisible());
}

// With 3 rows of 20 columns the long form would wrap into 4 lines, so the short one is used; its
// 23 characters break before "here". With 2 rows of 6 columns even 80x25>6x2 is too wide at 9
// characters, which leaves the size needed alone.
INSTANTIATE_TEST_SUITE_P(
    Sizes, TooSmallNotice,
    testing::Values(NoticeCase{"OneByOne", 1, 1, {}},  // no size fits whole
                    NoticeCase{"NarrowerThanTheSizeNeeded", 3, 4, {}},
                    NoticeCase{"TheSizeNeededAlone", 1, 5, {"80x25"}},
                    NoticeCase{"TheSizeNeededAloneOnTwoRows", 2, 6, {"80x25"}},
                    NoticeCase{"BothSizesInOneWord", 1, 12, {"80x25>12x1"}},
                    NoticeCase{"BothSizesInOneWordFillingTheRow", 1, 9, {"80x25>9x1"}},
                    NoticeCase{"ShortFormWrapped", 3, 20, {"80x25 needed; 20x3", "here"}},
                    NoticeCase{"ShortFormOnOneRow", 1, 40, {"80x25 needed; 40x1 here"}},
                    NoticeCase{
                        "ShortFormOneColumnShortOfTheLongOne", 1, 58, {"80x25 needed; 58x1 here"}},
                    NoticeCase{"LongFormOnTwoFullRows",
                               2,
                               30,
                               {"vexlin needs a terminal of at", "least 80x25; this one is 30x2"}},
                    NoticeCase{"LongFormOnTwoOfTenRows",
                               10,
                               30,
                               {"vexlin needs a terminal of at", "least 80x25; this one is 30x10"}},
                    NoticeCase{"LongFormWrapped",
                               5,
                               40,
                               {"vexlin needs a terminal of at least", "80x25; this one is 40x5"}},
                    NoticeCase{"LongFormOverManyNarrowRows",
                               20,
                               8,
                               {"vexlin", "needs a", "terminal", "of at", "least", "80x25;",
                                "this one", "is 8x20"}},
                    NoticeCase{"LongFormFillingTheRow", 1, 59, {onOneRow("59x1")}},
                    NoticeCase{"OneColumnShort", 24, 79, {onOneRow("79x24")}},
                    NoticeCase{"TwoRowsShort", 23, 80, {onOneRow("80x23")}},
                    NoticeCase{"WideButOneRow", 1, 200, {onOneRow("200x1")}},
                    NoticeCase{"WideButShort", 24, 132, {onOneRow("132x24")}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vexlin
