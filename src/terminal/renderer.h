#pragma once

#include <array>
#include <optional>
#include <string>

#include "console/console.h"

namespace vexlin {

struct TerminalStyle {
  enum class ColourMode { none, palette, trueColour };
  // none sends no colour at all; blinking, not being a colour, is still sent.
  ColourMode colour = ColourMode::palette;
  bool utf8 = true;
};

// Says on one line, cut to the width, that a terminal of this size cannot
// hold the screen.
std::string tooSmallNoticeText(int rows, int columns);

// Keeps what the terminal shows and yields the bytes that bring it to a new
// screen: only changed cells, cursor moves and colour changes where needed.
// The model stands at the terminal's top-left corner.
class Renderer {
 public:
  explicit Renderer(TerminalStyle style);

  std::string render(const Screen& screen, bool cursorVisible);
  // What the terminal shows is unknown (start, resize, continue): the next
  // render draws every cell.
  void invalidate();
  // Clears the terminal and says on its first line that it is too small to
  // hold the screen; the next render draws every cell.
  std::string renderTooSmallNotice(int rows, int columns);

 private:
  // The terminal cursor, as far as the bytes sent so far tell it.
  struct TerminalCursor {
    bool known = false;
    int row = 1;
    int column = 1;
  };

  using CellArray = std::array<Cell, screenRows * screenColumns>;

  Cell appearance(const Cell& cell) const;
  void clearTerminal(const Screen& screen, std::string& out);
  void writeChanges(const CellArray& wanted, std::string& out);
  void moveCursor(int row, int column, std::string& out);
  void setPen(const Colours& colours, std::string& out);

  TerminalStyle style_;
  bool valid_ = false;
  // What the terminal shows, in the form appearance() gives.
  CellArray shown_{};
  TerminalCursor cursor_;
  bool cursorShown_ = true;
  // The colours the terminal writes with; none right after a reset, when it
  // writes in its own default colours.
  std::optional<Colours> pen_;
};

}  // namespace vexlin
