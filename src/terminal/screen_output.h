#pragma once

#include <optional>

#include "console/console.h"

namespace vexlin {

struct TerminalSize {
  int rows = 0;
  int columns = 0;

  friend bool operator==(const TerminalSize&, const TerminalSize&) = default;
};

// How many rows of the screen a terminal of this size shows: all 25, or 24
// on a terminal one row short while row 25 is blank and the cursor is not
// there; none when it is too small for that. A size that is not known is
// taken to hold the screen.
int rowsShown(const std::optional<TerminalSize>& size, const Screen& screen, bool cursorVisible);

struct CursorPlace {
  int row = 1;
  int column = 1;
};

// Where a front end shows the model: a terminal or a stream of snapshots.
class ScreenOutput : public Display {
 public:
  // What is shown may be lost (a resize, the return from a stop): show the
  // last screen again in full.
  virtual void redraw() = 0;
  // Where the cursor of the last screen is while the terminal shows that
  // screen; none while it shows something else, or is no terminal.
  virtual std::optional<CursorPlace> shownCursor() const = 0;
  // The run ends, whichever way: the last screen must be out.
  virtual void endOfRun() {}
};

}  // namespace vexlin
