#pragma once

#include <string>
#include <vector>

#include "console/screen.h"

namespace vexlin::testing {

// The screen as 25 strings of 80 characters (8-bit codes as they are).
std::vector<std::string> screenRowsText(const Screen& screen);

// One row's text with trailing blanks removed (row counts from 1).
std::string rowText(const Screen& screen, int row);

// The 25 rows as a list of lines with trailing blanks removed, for a readable
// comparison of a whole screen.
std::vector<std::string> trimmedRows(const Screen& screen);

// True when every cell of the screen has these colours.
bool allCellsHave(const Screen& screen, Colours colours);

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

}  // namespace vexlin::testing
