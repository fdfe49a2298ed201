#include "terminal/cursor_moves.h"

#include <algorithm>
#include <charconv>

#include "terminal/control_sequences.h"

namespace vexlin {

char* writeCursorPosition(char* out, int row, int column, PositionForm form) {
  // An int has at most 11 characters.
  const auto writeNumber = [](char* at, int number) {
    return std::to_chars(at, at + 11, number).ptr;
  };
  const bool full = form == PositionForm::full;
  // By its size, not its two ends: clang may take the start of this file's
  // copy of the literal and the end of another file's, which are apart.
  out = std::copy_n(controlSequenceIntroducer.data(), controlSequenceIntroducer.size(), out);
  if (full || row != 1 || column != 1) out = writeNumber(out, row);
  if (full || column != 1) {
    *out++ = ';';
    out = writeNumber(out, column);
  }
  *out++ = 'H';
  return out;
}

void appendCursorPosition(std::string& out, int row, int column) {
  char sequence[longestCursorPosition];
  out.append(sequence, writeCursorPosition(sequence, row, column, PositionForm::shortest));
}

}  // namespace vexlin
