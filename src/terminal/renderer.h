#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "console/seams.h"
#include "terminal/column_set.h"
#include "terminal/terminal_style.h"

namespace vexlin {

// Keeps what the terminal shows and yields the bytes that bring it to a new
// screen: only changed cells, cursor moves and colour changes where needed,
// erasing where that takes fewer bytes and gives the same cells. The model
// stands at the terminal's top-left corner.
class Renderer {
 public:
  explicit Renderer(TerminalStyle style);

  // Draws the first `rows` rows of the screen: all of them, or 24 on a
  // terminal one row short, which never sees row 25. Rows outside
  // `changedRows` are taken to be as in the last screen rendered, and are
  // not looked at.
  std::string render(const Screen& screen, bool cursorVisible, int rows = screenRows,
                     const RowSet& changedRows = RowSet().set());
  // What the terminal shows is unknown (start, resize, continue, the
  // too-small notice): the next render draws every cell.
  void invalidate();

 private:
  class Drawing;
  using CellArray = std::array<Cell, screenRows * screenColumns>;

  // The terminal cursor, as far as the bytes sent so far tell it.
  struct TerminalCursor {
    bool known = false;
    int row = 1;
    int column = 1;
    // Past column 80, where terminals differ on where the cursor stands:
    // the cell where printing goes on, when the terminal wraps; else -1.
    int printsAt = -1;
  };

  static std::size_t leastBytesOf(const ColumnSet& nonBlanks, int from);
  using RowColumns = std::array<ColumnSet, screenRows>;
  // The least bytes the rows from each row on need, once erased, for a
  // drawing that comes to them from a row above.
  using LeastBytesBelow = std::array<std::size_t, screenRows + 1>;

  // The rows of the screen that differ from the last one drawn, taken into
  // wanted_ in the form cellAsShown gives; yields the first changed cell.
  int takeChangedRows(const Screen& screen, const RowSet& changedRows);
  LeastBytesBelow leastBytesBelow() const;
  Drawing drawEverything() const;
  Drawing drawChanges(int firstChanged) const;

  TerminalStyle style_;
  bool valid_ = false;
  int rows_ = screenRows;
  // The model's cells of the last screen drawn, to find the rows that change.
  Screen lastScreen_;
  // What the terminal shows, in the form cellAsShown gives; during a
  // render, the screen being drawn.
  CellArray wanted_{};
  // Of each row of wanted_: the columns not blank, and the bytes a drawing
  // that finds the row erased needs at least (leastBytesOf).
  RowColumns nonBlanks_{};
  // Of each row, the columns where the screen being drawn differs from
  // what the terminal showed before.
  RowColumns changed_{};
  std::array<std::size_t, screenRows> leastBytes_{};
  TerminalCursor cursor_;
  // The colours the terminal writes with; none when unknown.
  std::optional<Colours> pen_;
  // Unknown until the first render after an invalidate.
  std::optional<bool> cursorShown_;
};

}  // namespace vexlin
