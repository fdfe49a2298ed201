#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "console/seams.h"

namespace vexlin {

// A screen cell as the console cell API takes it (CHAR_INFO): a UTF-16
// glyph and a text-mode attribute.
struct ConsoleCell {
  char16_t character = u' ';
  std::uint16_t attribute = 0x07;

  friend bool operator==(const ConsoleCell&, const ConsoleCell&) = default;
};

using ConsoleCells = std::array<ConsoleCell, screenRows * screenColumns>;

// The text-mode colour numbers: foreground in the low four bits, background
// in the next three. A console cannot blink (its bit 7 brightens the
// background instead), so blinking is not shown.
std::uint16_t consoleAttribute(const Colours& colours);

// Every cell with its glyph from the code page.
ConsoleCells consoleCells(const Screen& screen);

// A run of cells on one row that differ from what the console shows;
// rows and columns count from 0, `end` is one past the last cell.
struct CellRun {
  int row = 0;
  int begin = 0;
  int end = 0;

  friend bool operator==(const CellRun&, const CellRun&) = default;
};

// The runs of cells that must be written to bring `shown` to `wanted`.
std::vector<CellRun> changedRuns(const ConsoleCells& shown, const ConsoleCells& wanted);

}  // namespace vexlin
