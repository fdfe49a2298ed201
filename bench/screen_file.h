#pragma once

// The screens of a run, as the screen benchmark hands them to the ncurses
// reference program: a file of records, one per screen, each its 25x80
// cells (code, foreground 0-15, background 0-7, blink) and its cursor.
#include <array>
#include <cstdint>
#include <istream>
#include <ostream>

namespace vexlin::bench {

inline constexpr int screenRecordRows = 25;
inline constexpr int screenRecordColumns = 80;

struct CellRecord {
  std::uint8_t code = ' ';
  std::uint8_t foreground = 7;
  std::uint8_t background = 0;
  std::uint8_t blink = 0;
};

struct ScreenRecord {
  std::array<CellRecord, screenRecordRows * screenRecordColumns> cells{};
  std::uint8_t cursorRow = 1;
  std::uint8_t cursorColumn = 1;
  std::uint8_t cursorVisible = 1;
};

inline void writeScreen(std::ostream& out, const ScreenRecord& screen) {
  for (const CellRecord& cell : screen.cells) {
    const char bytes[] = {static_cast<char>(cell.code), static_cast<char>(cell.foreground),
                          static_cast<char>(cell.background), static_cast<char>(cell.blink)};
    out.write(bytes, sizeof bytes);
  }
  const char cursor[] = {static_cast<char>(screen.cursorRow),
                         static_cast<char>(screen.cursorColumn),
                         static_cast<char>(screen.cursorVisible)};
  out.write(cursor, sizeof cursor);
}

inline bool readScreen(std::istream& in, ScreenRecord& screen) {
  for (CellRecord& cell : screen.cells) {
    char bytes[4];
    if (!in.read(bytes, sizeof bytes)) return false;
    cell = {static_cast<std::uint8_t>(bytes[0]), static_cast<std::uint8_t>(bytes[1]),
            static_cast<std::uint8_t>(bytes[2]), static_cast<std::uint8_t>(bytes[3])};
  }
  char cursor[3];
  if (!in.read(cursor, sizeof cursor)) return false;
  screen.cursorRow = static_cast<std::uint8_t>(cursor[0]);
  screen.cursorColumn = static_cast<std::uint8_t>(cursor[1]);
  screen.cursorVisible = static_cast<std::uint8_t>(cursor[2]);
  return true;
}

}  // namespace vexlin::bench
