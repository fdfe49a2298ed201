/*
 * Checks the console model through its screen: wrapping, scrolling, the pending cursor, colours,
 * cursor moves and the writing of numbers, then repeatCharacter and the textsEqual helper on their
 * own. The console tests share a fixture with scripted keys and a recording display, act on the
 * console and read back cells, rows and cursor. Several first write a mark in every row, so that a
 * scroll shows as marks moved up. The recurring rule is that rows 1 to 24 scroll while row 25
 * stays, and that text filling row 24 puts off its scroll until more output comes.
 */
#include "console/console.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entry/ask_number.h"
#include "support/core/failure_number.h"
#include "support/core/screen_layout.h"
#include "support/core/screen_reader.h"
#include "support/core/scripted_keys.h"
#include "support/core/text_equality.h"

namespace vexlin {
namespace {

using test_support::cursorOf;
using test_support::CursorPlace;
using test_support::lightGreyOnBlack;
using test_support::putText;
using test_support::RecordingDisplay;
using test_support::rowText;
using test_support::ScriptedKeys;
using test_support::textsEqual;
using test_support::yellowOnBlue;

// The text every row holds after markRows: "row 7" and so on.
std::string rowMark(int row) { return "row " + std::to_string(row); }

class ConsoleTest : public testing::Test {
 protected:
  // Clears the screen and writes its number at the start of every row.
  void markRows() {
    // Writing "row 25" does not scroll, so all the marks stay. The cursor is left behind it at row
    // 25, column 7, and a test that needs another place sets it.
    console.clearScreen();
    for (int row = 1; row <= screenRows; ++row) {
      console.placeCursor(row, 1);
      console.writeText(rowMark(row));
    }
  }
  CursorPlace cursor() const { return cursorOf(console.screen()); }
  Cell cell(int row, int column) const { return console.screen().at(row, column); }
  std::string row(int row) const { return rowText(console.screen(), row); }

  ScriptedKeys keys;
  RecordingDisplay display;
  // Declared after the keys and the display because members are built in this order and the
  // console is given both.
  Console console{keys, display};
};

TEST_F(ConsoleTest, ClearScreenBlanksEveryCellInTheCurrentColoursAndHomesTheCursor) {
  markRows();
  console.setColours(14, 1);
  console.placeCursor(24, 80);
  console.writeText("x");  // leaves the cursor pending
  console.clearScreen();
  EXPECT_TRUE(test_support::allCellsHave(console.screen(), yellowOnBlue));
  EXPECT_EQ(test_support::trimmedRows(console.screen()), std::vector<std::string>(screenRows));
  // The write in column 80 of row 24 left the cursor pending, so clearing has to drop that state
  // as well as move the cursor.
  EXPECT_EQ(cursor(), (CursorPlace{1, 1}));
}

TEST_F(ConsoleTest, WritesInLightGreyOnBlackUntilTheColoursChange) {
  console.clearScreen();
  console.writeText("a");
  EXPECT_EQ(cell(1, 1), (Cell{'a', lightGreyOnBlack}));
}

TEST_F(ConsoleTest, AnEightyCharacterTextFillsTheRowAndEndLineThenLeavesOneEmptyRow) {
  markRows();
  console.placeCursor(10, 1);
  console.writeText(std::string(80, 'x'));
  // Filling row 10 moves the cursor to row 11 at once, unlike at row 24. endLine then leaves row
  // 11 for row 12, and the mark still in row 11 shows that nothing was written there.
  EXPECT_EQ(cursor(), (CursorPlace{11, 1}));
  console.endLine();
  EXPECT_EQ(cursor(), (CursorPlace{12, 1}));
  EXPECT_EQ(row(10), std::string(80, 'x'));
  EXPECT_EQ(row(11), rowMark(11));
}

struct LineEnd {
  int fromRow;
  int toRow;
  bool scrolls;
};

// ConsoleTest is already a testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class EndLineTest : public ConsoleTest, public testing::WithParamInterface<LineEnd> {};

TEST_P(EndLineTest, GoesToTheNextRowOrScrollsRowsOneTo24) {
  const LineEnd& c = GetParam();
  markRows();
  console.setColours(14, 1);
  console.placeCursor(c.fromRow, 40);
  console.endLine();
  EXPECT_EQ(cursor(), (CursorPlace{c.toRow, 1}));
  // After a scroll row 1 holds "row 2" and row 23 holds "row 24", while row 24 comes in empty in
  // the current colours, yellow on blue. Without a scroll row 24 keeps its mark in light grey on
  // black.
  const int shift = c.scrolls ? 1 : 0;
  for (int r = 1; r < lastScrollingRow; ++r) EXPECT_EQ(row(r), rowMark(r + shift)) << "row " << r;
  EXPECT_EQ(row(24), c.scrolls ? "" : rowMark(24));
  EXPECT_TRUE(
      test_support::rowHas(console.screen(), 24, c.scrolls ? yellowOnBlue : lightGreyOnBlack));
  EXPECT_EQ(row(25), rowMark(25));
  EXPECT_TRUE(test_support::rowHas(console.screen(), 25, lightGreyOnBlack));
}

// Rows 1 and 23 are the ends of the range that moves down without a scroll. Row 25 lies below the
// scrolling rows, so ending its line scrolls them and goes back to row 24.
INSTANTIATE_TEST_SUITE_P(Rows, EndLineTest,
                         testing::Values(LineEnd{1, 2, false}, LineEnd{23, 24, false},
                                         LineEnd{24, 24, true}, LineEnd{25, 24, true}));

struct Piece {
  int column;
  std::string text;
  CursorPlace firstCharacter;
  CursorPlace cursorAfter;
};

// GoogleTest finds PrintTo through the namespace of its argument and uses it to describe the
// parameter when a case fails.
void PrintTo(const Piece& p, std::ostream* os) {
  *os << p.text.size() << " characters from column " << p.column;
}

class PieceTest : public ConsoleTest, public testing::WithParamInterface<Piece> {};

TEST_P(PieceTest, APieceThatFitsOnARowButWouldPassColumn80StartsOnTheNextRow) {
  const Piece& p = GetParam();
  console.clearScreen();
  console.placeCursor(10, p.column);
  console.writeText(p.text);
  EXPECT_EQ(cursor(), p.cursorAfter);
  EXPECT_EQ(cell(p.firstCharacter.row, p.firstCharacter.column).code, p.text.front());
}

// One character longer than a row, so it fits on none and has to be broken at column 80.
const std::string piece81 = "<" + std::string(79, '-') + ">";

// The 6 characters of " 12.5 " fill columns 75 to 80 from column 75, but from 76 they would need
// column 81, so the piece starts on row 11 and leaves the cursor in column 7. The piece of 81 is
// not moved: from column 41 it puts 40 characters on row 10 and 41 on row 11, with the cursor in
// column 42.
INSTANTIATE_TEST_SUITE_P(
    Columns, PieceTest,
    testing::Values(Piece{75, " 12.5 ", {10, 75}, {11, 1}}, Piece{76, " 12.5 ", {11, 1}, {11, 7}},
                    Piece{80, "x", {10, 80}, {11, 1}}, Piece{80, "xy", {11, 1}, {11, 3}},
                    Piece{1, piece81, {10, 1}, {11, 2}}, Piece{41, piece81, {10, 41}, {11, 42}}));

TEST_F(ConsoleTest, AnEmptyPieceWritesNothing) {
  console.clearScreen();
  // From column 80 a piece of two characters would move to the next row; an empty one must not.
  console.placeCursor(3, 80);
  console.writeText("");
  EXPECT_EQ(cursor(), (CursorPlace{3, 80}));
}

TEST_F(ConsoleTest, APieceEndingInColumn80OfRow24LeavesTheCursorPendingWithoutScrolling) {
  markRows();
  console.placeCursor(24, 71);
  console.writeText("0123456789");
  // Ten characters from column 71 end exactly in column 80. The mark still in row 1 shows that
  // nothing scrolled, and row 24 is made of 6 characters of mark, 64 blanks and the 10 digits.
  EXPECT_EQ(cursor(), (CursorPlace{24, 80, true}));
  EXPECT_EQ(row(1), rowMark(1));
  EXPECT_EQ(row(24), rowMark(24) + std::string(64, ' ') + "0123456789");
}

TEST_F(ConsoleTest, CharactersHaveNoControlMeaning) {
  console.clearScreen();
  // Built from a list of characters because a plain literal would be read only up to its zero.
  // Each of the 8 codes takes one cell, so the cursor ends in column 9.
  const std::string codes{'\a', '\b', '\t', '\n', '\r', '\x1b', '\0', '\xff'};
  console.writeText(codes);
  EXPECT_EQ(row(1), codes);
  EXPECT_EQ(cursor(), (CursorPlace{1, 9}));
}

// What follows a pending cursor at the end of row 24 (after "row 24" and
// 80 x's filled row 24 and left the cursor pending).
struct AfterPending {
  const char* name;
  // A plain function pointer, so the lambdas given for it cannot capture anything.
  void (*next)(Console&);
  int xRow;  // where the row of x's ends up: 24 when nothing scrolled
  CursorPlace cursor;
};

void PrintTo(const AfterPending& a, std::ostream* os) { *os << a.name; }

class PendingTest : public ConsoleTest, public testing::WithParamInterface<AfterPending> {};

TEST_P(PendingTest, TheScrollWaitsForTheNextOutput) {
  markRows();
  console.setColours(14, 1);
  console.placeCursor(24, 1);
  console.writeText(std::string(80, 'x'));
  // The checks below mean nothing unless the cursor is pending, so a failure here ends the test.
  ASSERT_EQ(cursor(), (CursorPlace{24, 80, true}));
  GetParam().next(console);
  EXPECT_EQ(cursor(), GetParam().cursor);
  EXPECT_EQ(row(GetParam().xRow), std::string(80, 'x'));
  // The row above the x's is the old row 23 whether they stayed or moved up once or twice, which
  // shows that the rows moved together.
  EXPECT_EQ(row(GetParam().xRow - 1), rowMark(23));
  EXPECT_EQ(row(25), rowMark(25));
}

// The pending state counts as column 1 of a line not yet scrolled in. Writing "a" scrolls once, so
// the x's rise to row 23 and the cursor stands in column 2; endLine scrolls once for the pending
// line and once for its own, which takes them to row 22. Moving to column 10 writes 9 blanks and
// so scrolls, while moving to column 1 has nothing to write and leaves the state pending. An
// accepted placeCursor drops the scroll; a refused one keeps it pending.
INSTANTIATE_TEST_SUITE_P(
    Operations, PendingTest,
    testing::Values(
        AfterPending{"placeCursor", [](Console& c) { c.placeCursor(5, 5); }, 24, {5, 5}},
        AfterPending{"writeText", [](Console& c) { c.writeText("a"); }, 23, {24, 2}},
        AfterPending{"writeText of 80",
                     [](Console& c) { c.writeText(std::string(80, 'y')); },
                     23,
                     {24, 80, true}},
        AfterPending{"emptyText", [](Console& c) { c.writeText(""); }, 24, {24, 80, true}},
        AfterPending{"endLine scrolls twice", [](Console& c) { c.endLine(); }, 22, {24, 1}},
        AfterPending{"moveToColumn", [](Console& c) { c.moveToColumn(10); }, 23, {24, 10}},
        AfterPending{"moveToColumn 1", [](Console& c) { c.moveToColumn(1); }, 24, {24, 80, true}},
        AfterPending{
            "failed placeCursor",
            [](Console& c) { test_support::failureNumberOf([&] { c.placeCursor(0, 1); }); },
            24,
            {24, 80, true}}));

TEST_F(ConsoleTest, APieceOnRow25ThatRunsPastColumn80GoesOnAtRow24AndRow25StaysPut) {
  markRows();
  console.placeCursor(25, 41);
  console.writeText(piece81);
  // 40 characters fill columns 41 to 80 of row 25. The other 41 need a new line, so rows 1 to 24
  // scroll once and row 24 takes them, which leaves the old row 24 in row 23 and the cursor in
  // column 42.
  EXPECT_EQ(row(25), rowMark(25) + std::string(34, ' ') + piece81.substr(0, 40));
  EXPECT_EQ(row(24), piece81.substr(40));
  EXPECT_EQ(row(23), rowMark(24));
  EXPECT_EQ(cursor(), (CursorPlace{24, 42}));
}

TEST_F(ConsoleTest, APieceEndingInColumn80OfRow25LeavesTheCursorPendingAtTheEndOfRow24) {
  markRows();
  console.placeCursor(25, 75);
  console.writeText("abcdef");
  // The text ended on row 25, yet the pending place is the end of row 24, so the next character
  // scrolls rows 1 to 24 and lands in column 1 of row 24.
  EXPECT_EQ(cursor(), (CursorPlace{24, 80, true}));
  console.writeText("g");
  EXPECT_EQ(row(25), rowMark(25) + std::string(68, ' ') + "abcdef");
  EXPECT_EQ(row(24), "g");
  EXPECT_EQ(row(23), rowMark(24));
}

struct ColumnMove {
  int from;
  int to;
  int blanksOnRow;  // 5, or 6 after ending the line
  CursorPlace cursor;
};

class MoveToColumnTest : public ConsoleTest, public testing::WithParamInterface<ColumnMove> {};

TEST_P(MoveToColumnTest, WritesBlanksInTheCurrentColoursUpToTheTargetColumn) {
  const ColumnMove& m = GetParam();
  console.clearScreen();
  // Rows of dots make each blank that is written visible, on the starting row as well as on the
  // next.
  for (int r = 5; r <= 6; ++r) {
    console.placeCursor(r, 1);
    console.writeText(std::string(80, '.'));
  }
  Screen expected = console.screen();
  console.setColours(14, 1);
  console.placeCursor(5, m.from);
  console.moveToColumn(m.to);
  EXPECT_EQ(cursor(), m.cursor);
  // From column 30 to 25 the line ends first, so the blanks fill columns 1 to 24 of row 6, not
  // columns from 30 on. Where the cursor is already in the target column the length below is 0 and
  // no blank is expected.
  const int firstBlank = m.blanksOnRow == 5 ? m.from : 1;
  putText(expected, m.blanksOnRow, firstBlank, std::string(m.cursor.column - firstBlank, ' '),
          yellowOnBlue);
  EXPECT_EQ(test_support::differingCells(console.screen(), expected), std::vector<std::string>{});
}

// Targets from 1 to 256 are taken round a row of 80: 81 and 161 give column 1, 160 gives 80 and
// 256 gives 16. Those outside, such as 0, -3, 257 and 300, count as column 1. A resulting column
// left of the cursor ends the line first, so 81 goes to row 6 from column 5 but stays in place
// from column 1.
INSTANTIATE_TEST_SUITE_P(
    Targets, MoveToColumnTest,
    testing::Values(ColumnMove{1, 25, 5, {5, 25}}, ColumnMove{25, 25, 5, {5, 25}},
                    ColumnMove{30, 25, 6, {6, 25}}, ColumnMove{5, 81, 6, {6, 1}},
                    ColumnMove{1, 81, 5, {5, 1}}, ColumnMove{5, 0, 6, {6, 1}},
                    ColumnMove{5, 300, 6, {6, 1}}, ColumnMove{5, -3, 6, {6, 1}},
                    ColumnMove{1, 256, 5, {5, 16}}, ColumnMove{20, 256, 6, {6, 16}},
                    ColumnMove{1, 160, 5, {5, 80}}, ColumnMove{5, 161, 6, {6, 1}},
                    ColumnMove{5, 257, 6, {6, 1}}));

struct Placement {
  int row;
  int column;
  bool accepted;
};

class PlaceCursorTest : public ConsoleTest, public testing::WithParamInterface<Placement> {};

TEST_P(PlaceCursorTest, RefusesPlacesOffTheScreenWithFailure5AndKeepsTheCursor) {
  const Placement& p = GetParam();
  console.clearScreen();
  console.placeCursor(7, 9);
  EXPECT_EQ(test_support::failureNumberOf([&] { console.placeCursor(p.row, p.column); }),
            p.accepted ? 0 : illegalFunctionCall);
  // A placed cursor is not pending, even in column 80 of row 24, where writing a character would
  // leave it so.
  EXPECT_EQ(cursor(), p.accepted ? (CursorPlace{p.row, p.column}) : (CursorPlace{7, 9}));
}

INSTANTIATE_TEST_SUITE_P(Places, PlaceCursorTest,
                         testing::Values(Placement{0, 1, false}, Placement{26, 1, false},
                                         Placement{1, 0, false}, Placement{1, 81, false},
                                         Placement{-1, -1, false}, Placement{25, 1, true},
                                         Placement{25, 80, true}, Placement{1, 1, true},
                                         Placement{24, 80, true}));

struct ColourChoice {
  int foreground;
  int background;
  int failure;
  Colours inForce;  // what the next character is written in
};

class SetColoursTest : public ConsoleTest, public testing::WithParamInterface<ColourChoice> {};

TEST_P(SetColoursTest, ChecksAndAppliesTheForegroundBeforeTheBackground) {
  const ColourChoice& c = GetParam();
  console.clearScreen();
  console.writeText("a");
  EXPECT_EQ(test_support::failureNumberOf([&] { console.setColours(c.foreground, c.background); }),
            c.failure);
  console.writeText("b");
  EXPECT_EQ(cell(1, 2).colours, c.inForce);
  // Changing the colours repaints nothing.
  EXPECT_EQ(cell(1, 1).colours, lightGreyOnBlack);
  EXPECT_EQ(cell(2, 1).colours, lightGreyOnBlack);
}

// Foregrounds run from 0 to 31, and from 16 on they give the colour less 16 and set the third
// value: 30 becomes 14 with true. Backgrounds run from 0 to 15 and are taken modulo 8, so 15 gives
// 7 and 8 gives 0. A refused foreground changes nothing, but when only the background is refused
// the foreground already holds: 14 with 16 leaves 14 on the former 0.
INSTANTIATE_TEST_SUITE_P(
    Pairs, SetColoursTest,
    testing::Values(ColourChoice{14, 1, 0, {14, 1, false}}, ColourChoice{0, 7, 0, {0, 7, false}},
                    ColourChoice{30, 1, 0, {14, 1, true}}, ColourChoice{16, 0, 0, {0, 0, true}},
                    ColourChoice{31, 15, 0, {15, 7, true}}, ColourChoice{15, 8, 0, {15, 0, false}},
                    ColourChoice{32, 1, illegalFunctionCall, lightGreyOnBlack},
                    ColourChoice{-1, 1, illegalFunctionCall, lightGreyOnBlack},
                    ColourChoice{14, 16, illegalFunctionCall, {14, 0, false}},
                    ColourChoice{20, -1, illegalFunctionCall, {4, 0, true}}));

TEST_F(ConsoleTest, HideKeyLineChangesNothingVisibleAndRow25StaysUsable) {
  markRows();
  console.placeCursor(12, 34);
  const Screen before = console.screen();
  console.hideKeyLine();
  EXPECT_EQ(console.screen(), before);
  console.placeCursor(25, 1);
  EXPECT_EQ(cursor(), (CursorPlace{25, 1}));
}

struct NumberPiece {
  Extended value;
  int column;
  std::string text;
  CursorPlace firstCharacter;
};

void PrintTo(const NumberPiece& n, std::ostream* os) {
  *os << '"' << n.text << "\" from column " << n.column;
}

class WriteNumberTest : public ConsoleTest, public testing::WithParamInterface<NumberPiece> {};

TEST_P(WriteNumberTest, WritesTheDisplayFormAsOnePiece) {
  const NumberPiece& n = GetParam();
  console.clearScreen();
  console.placeCursor(10, n.column);
  writeNumber(console, n.value, 7);
  const Screen& screen = console.screen();
  // Places count from 1 and the strings from 0: row 11, column 1 is read from element 10 at offset
  // 0.
  EXPECT_EQ(test_support::screenRowsText(screen)[n.firstCharacter.row - 1].substr(
                n.firstCharacter.column - 1, n.text.size()),
            n.text);
}

INSTANTIATE_TEST_SUITE_P(Numbers, WriteNumberTest,
                         testing::Values(NumberPiece{0, 1, " 0 ", {10, 1}},
                                         NumberPiece{-1, 1, "-1 ", {10, 1}},
                                         NumberPiece{12.5, 79, " 12.5 ", {11, 1}},
                                         NumberPiece{12.5, 75, " 12.5 ", {10, 75}}));

struct Repeat {
  int count;
  std::string text;
  int failure;
  std::string result;
};

class RepeatCharacterTest : public testing::TestWithParam<Repeat> {};

TEST_P(RepeatCharacterTest, RepeatsTheFirstCharacterOrFailsWith5) {
  const Repeat& r = GetParam();
  // A value that no case gives, so a failed call can be seen to leave the result unassigned; the
  // expected text of a failing case is not looked at.
  Text result = "untouched";
  EXPECT_EQ(test_support::failureNumberOf([&] { result = repeatCharacter(r.count, r.text); }),
            r.failure);
  EXPECT_EQ(result, r.failure ? "untouched" : r.result);
}

// An empty text fails even for a count of 0, while a count of 0 with a character to repeat gives
// an empty text.
INSTANTIATE_TEST_SUITE_P(Counts, RepeatCharacterTest,
                         testing::Values(Repeat{78, "*", 0, std::string(78, '*')},
                                         Repeat{0, "*", 0, ""}, Repeat{3, "ab", 0, "aaa"},
                                         Repeat{-1, "*", illegalFunctionCall, ""},
                                         Repeat{5, "", illegalFunctionCall, ""},
                                         Repeat{0, "", illegalFunctionCall, ""}));

TEST(TextsEqualTest, ComparesLengthAndEveryCode) {
  // Made by count because a literal would be read only up to its zero and give an empty text, and
  // the pairs have to tell one zero code from no code at all.
  const Text nul(1, '\0');
  struct Pair {
    Text a, b;
    bool equal;
  };
  for (const Pair& p : {Pair{"", "", true}, Pair{"12", "12", true}, Pair{"12", "13", false},
                        Pair{"12", "12 ", false}, Pair{nul, "", false}, Pair{nul, nul, true}}) {
    EXPECT_EQ(textsEqual(p.a, p.b), p.equal) << '"' << p.a << "\" and \"" << p.b << '"';
  }
}

}  // namespace
}  // namespace vexlin
