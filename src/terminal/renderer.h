#pragma once

#include <string>

#include "console/screen.h"

namespace vexlin {

struct TerminalStyle {
  enum class ColourMode { none, palette, trueColour };
  ColourMode colour = ColourMode::palette;
  bool utf8 = true;
};

// Keeps what the terminal shows and yields the bytes that bring it to a new
// screen: only changed cells, cursor moves and colour changes where needed.
class Renderer {
 public:
  explicit Renderer(TerminalStyle style);

  std::string render(const Screen& screen, bool cursorVisible);
  // What the terminal shows is unknown (start, resize, continue): the next
  // render draws every cell.
  void invalidate();

 private:
  // implementation state
};

}  // namespace vexlin
