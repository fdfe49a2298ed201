#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "base/base.h"
#include "console/seams.h"

namespace vexlin {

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

// The first item of a typed line: leading blanks (space, Tab, line feed)
// skipped, then a double-quoted item up to the next double quote or the end,
// or else everything up to the first comma. Whatever follows is ignored.
Text firstItem(const Text& line);

// Writes a fixed text from a row and column, then moves to the start of the
// next row: how the screens put their fixed texts down.
void writeLineAt(Console& console, int row, int column, const Text& text);

}  // namespace vexlin
