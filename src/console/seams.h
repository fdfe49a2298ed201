#pragma once

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>

namespace vexlin {

// Where the program meets a platform: the keys it reads (Key, KeySource)
// and the screen it shows (Screen with its Cells and Colours, Display).
// Front ends and tests need these alone, not the Console behind them.

// The key classes of the line entry.
struct Key {
  enum class Kind {
    enter,
    backspace,
    left,
    escape,
    character,    // gives the 8-bit code in `code`
    noCharacter,  // function keys, other arrows, Alt combinations...
    endOfInput,   // the keyboard is gone: the run cannot go on
  };
  Kind kind = Kind::noCharacter;
  std::uint8_t code = 0;

  friend bool operator==(const Key&, const Key&) = default;
};

// Blocks until the next key, or reports the end of input.
class KeySource {
 public:
  virtual ~KeySource() = default;
  virtual Key nextKey() = 0;
};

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

// The colours as one byte, the form the screen keeps them in: the
// foreground in bits 0-3, the background in bits 4-6, blinking in bit 7.
constexpr std::uint8_t attributeOf(const Colours& colours) {
  return static_cast<std::uint8_t>((colours.foreground & 15) | (colours.background & 7) << 4 |
                                   (colours.blink ? 0x80 : 0));
}
constexpr Colours coloursOf(std::uint8_t attribute) {
  return {static_cast<std::uint8_t>(attribute & 15), static_cast<std::uint8_t>(attribute >> 4 & 7),
          (attribute & 0x80) != 0};
}

struct Cell {
  std::uint8_t code = ' ';
  Colours colours;

  friend bool operator==(const Cell&, const Cell&) = default;
};

constexpr int cellCount = screenRows * screenColumns;

// The 25x80 cells and the cursor. Rows and columns count from 1. A pending
// cursor stands past the end of row 24: `cursorRow` is then 24 and
// `cursorColumn` 80. The cells' codes and their colours are kept in two
// planes of bytes, row after row: a row's text is one run of bytes, which
// is what writing, clearing and a pipe's snapshot work on.
struct Screen {
  using Plane = std::array<std::uint8_t, cellCount>;
  static constexpr Plane filledPlane(std::uint8_t byte) {
    Plane plane{};
    plane.fill(byte);
    return plane;
  }

  Plane codes = filledPlane(Cell{}.code);
  Plane attributes = filledPlane(attributeOf(Cell{}.colours));
  int cursorRow = 1;
  int cursorColumn = 1;
  bool cursorPending = false;

  static constexpr int indexOf(int row, int column) {
    return (row - 1) * screenColumns + (column - 1);
  }
  // A cell is handed out as a value, const so that assigning to it, as if it
  // were the cell itself, does not compile.
  const Cell cell(int index) const { return {codes[index], coloursOf(attributes[index])}; }
  void setCell(int index, const Cell& cell) {
    codes[index] = cell.code;
    attributes[index] = attributeOf(cell.colours);
  }
  const Cell at(int row, int column) const { return cell(indexOf(row, column)); }
  void set(int row, int column, const Cell& cell) { setCell(indexOf(row, column), cell); }
  void fill(const Cell& cell) {
    codes.fill(cell.code);
    attributes.fill(attributeOf(cell.colours));
  }
  // Rows `first` to `last` move up one row, as one block in each plane.
  void moveRowsUp(int first, int last) {
    for (Plane* plane : {&codes, &attributes}) {
      std::copy(plane->begin() + indexOf(first, 1), plane->begin() + indexOf(last + 1, 1),
                plane->begin() + indexOf(first - 1, 1));
    }
  }
  friend bool operator==(const Screen&, const Screen&) = default;
};

// A set of the rows of a screen, row 1 as bit 0.
using RowSet = std::bitset<screenRows>;

// Shows the model; called each time the program is about to wait for a key,
// and once at the end of the run.
class Display {
 public:
  virtual ~Display() = default;
  virtual void show(const Screen& screen, bool cursorVisible) = 0;
  // The next show is the first wait of a new entry (a prompt or a pause), not
  // the wait after a key of the same entry: a display that shows only those
  // waits, such as a pipe's snapshots, takes its cue here.
  virtual void entryBegins() {}
};

}  // namespace vexlin
