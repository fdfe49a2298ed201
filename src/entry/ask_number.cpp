#include "entry/ask_number.h"

#include "console/numbers.h"

namespace vexlin {

namespace {
constexpr const char* closingBracket = "]  ";
}  // namespace

void askNumber(Console& console, int row, int column, const Text& prompt, float& member) {
  console.placeCursor(row, column);
  console.writeText(prompt);
  console.writeNumber(member, 7);
  console.writeText(closingBracket);
  const Text entry = console.readEntry();
  // A failed store leaves the member as it was.
  if (!entry.empty()) member = storeSingle(numericValue(entry));
}

}  // namespace vexlin
