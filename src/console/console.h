#pragma once

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/base.h"

namespace vexlin {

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

// The text screen, its colours and cursor, the writing operations and the
// keyboard line entry. Pure: keys come from a KeySource and the model goes
// to a Display each time the console is about to wait for a key.
class Console {
 public:
  static constexpr int maxEntryLength = 255;

  Console(KeySource& keys, Display& display);

  void clearScreen();
  void setColours(int foreground, int background);
  void placeCursor(int row, int column);
  void hideKeyLine();
  void writeText(std::string_view text);
  void endLine();
  void moveToColumn(int column);
  // Shows the prompt (if any) and "? ", reads a line until Enter, ends the
  // line and yields the first item of what was typed.
  Text readEntry(const std::optional<Text>& prompt = std::nullopt);
  // Hands the model to the display, as at the end of the run.
  void show();

  const Screen& screen() const { return screen_; }

 private:
  // Puts the characters of one piece on the screen, without moving a piece
  // that would pass column 80 to the next row first.
  void putCharacters(std::string_view characters);
  void putCharacter(std::uint8_t code, bool moreOfThePieceFollows);
  // A pending cursor stands past the end of row 24: the scroll it owes
  // happens now, and the cursor goes to row 24, column 1.
  void settlePendingCursor();
  void scroll();
  void blankRow(int row);
  // The cursor column as the writing rules count it: 0 while pending.
  int effectiveColumn() const;

  // The line entry: adds a typed character (shown at the cursor), or removes
  // the last one and blanks its cell.
  void addToEntry(Text& line, std::uint8_t code);
  void removeFromEntry(Text& line);

  KeySource& keys_;
  Display& display_;
  Screen screen_;
  Colours colours_;
  bool keyLineOn_ = false;
};

Text repeatCharacter(int count, const Text& text);
bool textsEqual(const Text& a, const Text& b);

// The first item of a typed line: leading blanks (space, Tab, line feed)
// skipped, then a double-quoted item up to the next double quote or the end,
// or else everything up to the first comma. Whatever follows is ignored.
Text firstItem(const Text& line);

// Writes a fixed text from a row and column, then moves to the start of the
// next row: how the screens put their fixed texts down.
void writeLineAt(Console& console, int row, int column, const Text& text);

}  // namespace vexlin
