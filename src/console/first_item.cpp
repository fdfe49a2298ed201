/*
 * Finds where the item starts and ends, then copies that span.
 */
#include "console/first_item.h"

namespace vexlin {

namespace {
constexpr const char* leadingBlanks = " \t\n";
constexpr char quote = '"';
constexpr char comma = ',';
}  // namespace

Text firstItem(const Text& line) {
  const auto start = line.find_first_not_of(leadingBlanks);
  if (start == Text::npos) return {};
  if (line[start] == quote) {
    const auto end = line.find(quote, start + 1);
    // The line "a,b",c has quotes at 0 and 4, so substr(1, 3) yields a,b.
    return line.substr(start + 1, end == Text::npos ? Text::npos : end - (start + 1));
  }
  const auto end = line.find(comma, start);
  // Blanks before the comma stay.
  return line.substr(start, end == Text::npos ? Text::npos : end - start);
}

}  // namespace vexlin
