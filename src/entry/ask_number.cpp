/*
 * Turns numbers into console text and asks for replacements, overwriting the caller's value only
 * once a non-empty entry has converted.
 */
#include "entry/ask_number.h"

#include "numbers/format_number.h"

namespace vexlin {

namespace {
// The prompt has to supply the opening bracket; askNumber writes none.
constexpr const char* closingBracket = "]  ";
}  // namespace

void writeNumber(Console& console, Extended value, int digits) {
  console.writeText(numberText(value, digits).view());
}

void writeNumber(Console& console, float value, int digits) {
  console.writeText(numberText(value, digits).view());
}

void askNumber(Console& console, int row, int column, const Text& prompt, float& member) {
  console.placeCursor(row, column);
  console.writeText(prompt);
  writeNumber(console, member, singleDigits);
  console.writeText(closingBracket);
  // Writes its own "? " after the bracket; end of input throws here, leaving member untouched.
  const Text entry = console.readEntry();
  // A failed store leaves the member as it was.
  if (!entry.empty()) member = storeSingle(numericValue(entry));
}

}  // namespace vexlin
