/*
 * Checks the escape sequences that move the cursor, first as exact bytes in both position forms,
 * then by comparing the length functions with what the append functions really write. A length
 * that is off by one would make the renderer choose its moves wrongly.
 */
#include "terminal/cursor_moves.h"

#include <gtest/gtest.h>

#include <string>

#include "console/seams.h"

namespace vexlin {
namespace {

std::string written(int row, int column, PositionForm form) {
  // The writer returns the length, which bounds the string, so no terminating null is needed. The
  // largest int in both places takes 2 + 10 + 1 + 10 + 1 = 24 bytes, which must fit.
  char sequence[longestCursorPosition];
  return std::string(sequence, writeCursorPosition(sequence, row, column, form));
}

TEST(CursorPosition, LeavesOutOnlyWhatTheShortestFormMayLeaveOut) {
  struct Case {
    int row;
    int column;
    PositionForm form;
    const char* bytes;
  };
  const Case cases[] = {
      {1, 1, PositionForm::shortest, "\x1b[H"},
      {5, 1, PositionForm::shortest, "\x1b[5H"},
      {1, 7, PositionForm::shortest, "\x1b[1;7H"},
      {25, 80, PositionForm::shortest, "\x1b[25;80H"},
      // The restore after a signal sends the full form at any place.
      {1, 1, PositionForm::full, "\x1b[1;1H"},
      {24, 1, PositionForm::full, "\x1b[24;1H"},
      {2147483647, 2147483647, PositionForm::full, "\x1b[2147483647;2147483647H"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(written(c.row, c.column, c.form), c.bytes) << c.row << ";" << c.column;
  }
}

// The renderer weighs moves by these lengths: each must be what the move sends.
TEST(CursorMoves, CostWhatTheyAppend) {
  for (int row = 1; row <= screenRows; ++row) {
    for (int column = 1; column <= screenColumns; ++column) {
      std::string position;
      appendCursorPosition(position, row, column);
      EXPECT_EQ(position.size(), cursorPositionLength(row, column)) << row << ";" << column;
    }
  }
  // Up to 999 the number passes through one, two and three digits, so the changes at 10 and 100
  // are covered.
  for (int count = 1; count <= 999; ++count) {
    std::string step;
    appendCursorStep(step, count, 'C');
    EXPECT_EQ(step.size(), stepLength(count)) << count;
    std::string column;
    appendColumnMove(column, count);
    EXPECT_EQ(column.size(), columnMoveLength(count)) << count;
  }
}

}  // namespace
}  // namespace vexlin
