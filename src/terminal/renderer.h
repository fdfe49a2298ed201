#pragma once

#include <array>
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
};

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
  // terminal one row short, which never sees row 25.
  std::string render(const Screen& screen, bool cursorVisible, int rows = screenRows);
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
  };

  // What the terminal shows, as far as the bytes sent so far tell it.
  struct Shown {
    // In the form appearance() gives; a cell in the terminal's own default
    // colours, which no cell of the model has in colour, as defaultBlank.
    CellArray cells{};
    TerminalCursor cursor;
    // The colours the terminal writes with; none when unknown.
    std::optional<Colours> pen;
  };

  Cell appearance(const Cell& cell) const;
  Drawing drawEverything(const CellArray& wanted) const;
  Drawing drawChanges(const CellArray& wanted, int firstChanged) const;

  TerminalStyle style_;
  bool valid_ = false;
  int rows_ = screenRows;
  Shown shown_;
  // Unknown until the first render after an invalidate.
  std::optional<bool> cursorShown_;
};

}  // namespace vexlin
