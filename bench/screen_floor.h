#pragma once

// The floor of a screen change: the fewest bytes on the wire that bring a
// terminal from what it shows to the next screen, drawing in reading order
// with everything a terminal of that style offers: printing (also again
// what a cell already shows, to move right), every cursor move (CUP, CHA,
// CUU/CUD/CUF/CUB, BS, CR, and the line feed where the line's output
// processing makes it CR LF, counted as the two bytes it becomes), autowrap
// past column 80, the shortest colour change, erasing to the end of the row
// or of the screen where erasing paints the background. The cursor's
// visibility is sent where it changes, and around a change that must print
// past the cursor's place: the cursor would be seen going there and back.
// It is worked out exactly, by a search over the cells, and shares nothing
// with the renderer but what a cell looks like on the terminal.
#include <cstddef>
#include <optional>
#include <vector>

#include "console/seams.h"
#include "terminal/terminal_style.h"

namespace vexlin::bench {

class ScreenFloor {
 public:
  explicit ScreenFloor(TerminalStyle style);

  // The floor of the change from the screen shown before (none at first:
  // the terminal may show anything, with the cursor anywhere) to this one.
  std::size_t change(const Screen& screen, bool cursorVisible);

 private:
  TerminalStyle style_;
  // What the terminal shows after the floor's drawings so far.
  std::optional<std::vector<Cell>> shown_;
  std::optional<Colours> pen_;
  // The cell the cursor is on; -1 when that is not known.
  int cursor_ = -1;
  std::optional<bool> cursorVisible_;
};

}  // namespace vexlin::bench
