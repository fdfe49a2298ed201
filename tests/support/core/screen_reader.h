#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "console/seams.h"

namespace vexlin {

// Readable gtest messages for cells and colours.
void PrintTo(const Colours& colours, std::ostream* os);
void PrintTo(const Cell& cell, std::ostream* os);

}  // namespace vexlin

namespace vexlin::test_support {

// The screen as 25 strings of 80 characters (8-bit codes as they are).
std::vector<std::string> screenRowsText(const Screen& screen);

// One row's text with trailing blanks removed (row counts from 1).
std::string rowText(const Screen& screen, int row);

// The 25 rows as a list of lines with trailing blanks removed, for a readable
// comparison of a whole screen.
std::vector<std::string> trimmedRows(const Screen& screen);

// The colour pairs of one row's 80 cells (row counts from 1).
std::vector<Colours> rowColours(const Screen& screen, int row);

// The colour pairs of the whole screen: 25 rows of 80.
std::vector<std::vector<Colours>> screenColours(const Screen& screen);

// True when every cell of the screen has these colours.
bool allCellsHave(const Screen& screen, Colours colours);

// The cells where `actual` differs from `expected`, one line each naming the
// place and both cells; empty when the screens agree cell for cell.
std::vector<std::string> differingCells(const Screen& actual, const Screen& expected);

// True when every cell of the row has these colours.
bool rowHas(const Screen& screen, int row, Colours colours);

// Where the cursor stands, for comparing in one expectation.
struct CursorPlace {
  int row;
  int column;
  bool pending = false;

  friend bool operator==(const CursorPlace&, const CursorPlace&) = default;
};
void PrintTo(const CursorPlace& place, std::ostream* os);

CursorPlace cursorOf(const Screen& screen);

// A Display that keeps the last screen it was shown and counts the calls.
class RecordingDisplay : public Display {
 public:
  void show(const Screen& screen, bool cursorVisible) override {
    last = screen;
    lastCursorVisible = cursorVisible;
    ++shows;
  }
  Screen last;
  bool lastCursorVisible = false;
  int shows = 0;
};

}  // namespace vexlin::test_support
