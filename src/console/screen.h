#pragma once

#include <array>
#include <cstdint>

namespace vexlin {

constexpr int screenRows = 25;
constexpr int screenColumns = 80;
constexpr int lastScrollingRow = 24;

// A colour pair: foreground 0-15 (optionally blinking), background 0-7.
struct Colours {
  std::uint8_t foreground = 7;
  std::uint8_t background = 0;
  bool blink = false;

  friend bool operator==(const Colours&, const Colours&) = default;
};

struct Cell {
  std::uint8_t code = ' ';
  Colours colours;

  friend bool operator==(const Cell&, const Cell&) = default;
};

// The 25x80 cells and the cursor. Rows and columns count from 1. A pending
// cursor stands past the end of row 24: `cursorRow` is then 24 and
// `cursorColumn` 80.
struct Screen {
  std::array<Cell, screenRows * screenColumns> cells{};
  int cursorRow = 1;
  int cursorColumn = 1;
  bool cursorPending = false;

  Cell& at(int row, int column) { return cells[(row - 1) * screenColumns + (column - 1)]; }
  const Cell& at(int row, int column) const {
    return cells[(row - 1) * screenColumns + (column - 1)];
  }
  friend bool operator==(const Screen&, const Screen&) = default;
};

// Shows the model; called each time the program is about to wait for a key,
// and once at the end of the run.
class Display {
 public:
  virtual ~Display() = default;
  virtual void show(const Screen& screen, bool cursorVisible) = 0;
};

}  // namespace vexlin
