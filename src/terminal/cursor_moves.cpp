#include "terminal/cursor_moves.h"

#include "terminal/control_sequences.h"

namespace vexlin {

namespace {

void appendNumber(std::string& out, int number) {
  if (number >= 100) out += static_cast<char>('0' + number / 100);
  if (number >= 10) out += static_cast<char>('0' + number / 10 % 10);
  out += static_cast<char>('0' + number % 10);
}

}  // namespace

void appendCursorPosition(std::string& out, int row, int column) {
  out += controlSequenceIntroducer;
  if (row != 1 || column != 1) appendNumber(out, row);
  if (column != 1) {
    out += ';';
    appendNumber(out, column);
  }
  out += 'H';
}

void appendCursorStep(std::string& out, int count, char direction) {
  out += controlSequenceIntroducer;
  if (count != 1) appendNumber(out, count);
  out += direction;
}

void appendColumnMove(std::string& out, int column) {
  out += controlSequenceIntroducer;
  if (column != 1) appendNumber(out, column);
  out += 'G';
}

}  // namespace vexlin
