#pragma once

#include <cstddef>
#include <string>

namespace vexlin {

// The cursor's moves in their shortest forms, and what each costs in bytes,
// for the renderer to weigh one way against another. Rows and columns
// count from 1 and have at most three digits.

// The cursor position (CUP), written into `out` without allocating, so
// that a signal handler may write it too; yields the end. The shortest form
// leaves out a row of 1 and a column of 1, as the renderer sends it; the
// full form has both.
enum class PositionForm { shortest, full };
inline constexpr std::size_t longestCursorPosition = 26;
char* writeCursorPosition(char* out, int row, int column, PositionForm form);
// The shortest form, appended.
void appendCursorPosition(std::string& out, int row, int column);
// A relative move by `count` in a direction (A up, B down, C right, D left).
void appendCursorStep(std::string& out, int count, char direction);
// To a column of the row the cursor is in (CHA).
void appendColumnMove(std::string& out, int column);

constexpr std::size_t digitsOf(int number) { return number >= 100 ? 3 : number >= 10 ? 2 : 1; }
constexpr std::size_t cursorPositionLength(int row, int column) {
  if (row == 1 && column == 1) return 3;
  return column == 1 ? 3 + digitsOf(row) : 4 + digitsOf(row) + digitsOf(column);
}
constexpr std::size_t stepLength(int count) { return count == 1 ? 3 : 3 + digitsOf(count); }
constexpr std::size_t columnMoveLength(int column) {
  return column == 1 ? 3 : 3 + digitsOf(column);
}

}  // namespace vexlin
