#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <string>

#include "console/console.h"

namespace vexlin {

// The 16 text colours as 0xRRGGBB, as the classic text palette shows them.
extern const std::array<std::uint32_t, 16> textColourRgb;

// How to draw on one terminal: what its description and the environment say.
struct TerminalStyle {
  // none sends no colour at all; blinking, not being a colour, is still
  // sent. eightColours sends the bright foregrounds as bold, which such
  // terminals show bright.
  enum class ColourMode { none, eightColours, palette, trueColour };
  ColourMode colour = ColourMode::palette;
  bool utf8 = true;
  // Erasing paints with the current background colour (bce); otherwise
  // erased cells take the terminal's default colours.
  bool eraseTakesBackground = false;
  // The cursor can be placed in a column of its row (CHA).
  bool columnMoves = true;
  // A line feed moves to the start of the next row: the line's output
  // processing (OPOST with ONLCR) sends it as CR LF, two bytes on the wire.
  bool lineFeedStartsRow = false;
  // Writing on from column 80 goes on at the start of the next row: the
  // terminal wraps at its right margin (am), and that margin is column 80.
  bool wrapsAfterColumn80 = false;
};

// A cell as a terminal of this style shows it: code 0 as a blank, on an
// ASCII terminal what is not printable ASCII as '?', without colour in the
// colours cells take with no colour sent.
Cell cellAsShown(const Cell& cell, const TerminalStyle& style);

// Says on one line, cut to the width, that a terminal of this size cannot
// hold the screen.
std::string tooSmallNoticeText(int rows, int columns);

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
  // What the terminal shows is unknown (start, resize, continue): the next
  // render draws every cell.
  void invalidate();
  // Clears the terminal and says on its first line that it is too small to
  // hold the screen; the next render draws every cell.
  std::string renderTooSmallNotice(int rows, int columns);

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

  // A set of the columns of a row, counted from 0.
  class Columns {
   public:
    // The columns of [from, to) where `has` holds.
    template <typename Test>
    static Columns where(int from, int to, Test has) {
      Columns columns;
      for (int column = from; column < std::min(to, 64); ++column) {
        columns.words_[0] |= static_cast<std::uint64_t>(has(column)) << column;
      }
      for (int column = std::max(from, 64); column < to; ++column) {
        columns.words_[1] |= static_cast<std::uint64_t>(has(column)) << (column - 64);
      }
      return columns;
    }
    void set(int column, bool in) {
      const std::uint64_t bit = std::uint64_t{1} << (column % 64);
      words_[column / 64] = in ? words_[column / 64] | bit : words_[column / 64] & ~bit;
    }
    bool has(int column) const { return (words_[column / 64] >> (column % 64) & 1) != 0; }
    // The first column from `column` on in the set, or not in it; 80 for none.
    int firstFrom(int column) const { return first(column, 0); }
    int firstNotFrom(int column) const { return first(column, ~std::uint64_t{0}); }

   private:
    int first(int column, std::uint64_t flip) const {
      if (column < 64) {
        const std::uint64_t low = (words_[0] ^ flip) & (~std::uint64_t{0} << column);
        if (low != 0) return std::countr_zero(low);
        column = 64;
      }
      const std::uint64_t high = (words_[1] ^ flip) & (~std::uint64_t{0} << (column - 64));
      return high != 0 ? std::min(64 + std::countr_zero(high), screenColumns) : screenColumns;
    }
    std::uint64_t words_[2] = {};
  };
  static std::size_t leastBytesOf(const Columns& nonBlanks, int from);
  using RowColumns = std::array<Columns, screenRows>;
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
