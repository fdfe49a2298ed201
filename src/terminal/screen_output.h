#pragma once

#include <optional>

#include "console/seams.h"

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
  // The program is about to wait for keys that have not come yet: whatever
  // the output holds back must be out before then.
  virtual void flush() {}
  // The run ends, whichever way: the last screen must be out.
  virtual void endOfRun() {}
};

// The output to a window that shows the screen at its top-left, a
// terminal's or a console's: it keeps the last screen, to draw it again
// whenever what the window shows may be lost, and shows a window too small
// for the screen the too-small notice instead, once until the next redraw,
// then the screen again as soon as the window holds it. Each platform fills
// in the drawing.
class WindowOutput : public ScreenOutput {
 public:
  void show(const Screen& screen, bool cursorVisible) final;
  void redraw() final;
  std::optional<CursorPlace> shownCursor() const final;

 protected:
  // How many rows of the screen the window shows now: all 25, the 24 that
  // rowsShown allows, or none when it is too small. Empty when the window
  // cannot tell: nothing is drawn then.
  virtual std::optional<int> rowsHeld(const Screen& screen, bool cursorVisible) = 0;
  // `changedRows` holds every row that differs from the screen drawn
  // before, and all of them after forgetShown.
  virtual void drawScreen(const Screen& screen, bool cursorVisible, int rows,
                          const RowSet& changedRows) = 0;
  virtual void drawTooSmallNotice() = 0;
  // What the window shows may be lost: the next screen is drawn in full,
  // for the window's size as it is now.
  virtual void forgetShown() = 0;

 private:
  enum class Showing { nothing, screen, notice };

  void showLast();

  // The last screen, kept row by row: only the rows a show changes are
  // copied.
  Screen last_;
  bool hasLast_ = false;
  bool lastCursorVisible_ = false;
  // The rows of last_ that differ from the screen drawn last.
  RowSet notDrawn_;
  Showing showing_ = Showing::nothing;
};

}  // namespace vexlin
