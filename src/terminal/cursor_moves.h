#pragma once

#include <cstddef>
#include <string>

#include "terminal/control_sequences.h"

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

// The moves along a row and the steps are inline, as the renderer sends
// them in its inner loops.
inline void appendMoveNumber(std::string& out, int number) {
  if (number >= 100) out += static_cast<char>('0' + number / 100);
  if (number >= 10) out += static_cast<char>('0' + number / 10 % 10);
  out += static_cast<char>('0' + number % 10);
}
// A relative move by `count` in a direction (A up, B down, C right, D left).
inline void appendCursorStep(std::string& out, int count, char direction) {
  out += controlSequenceIntroducer;
  if (count != 1) appendMoveNumber(out, count);
  out += direction;
}
// To a column of the row the cursor is in (CHA).
inline void appendColumnMove(std::string& out, int column) {
  out += controlSequenceIntroducer;
  if (column != 1) appendMoveNumber(out, column);
  out += 'G';
}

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
