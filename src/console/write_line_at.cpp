/*
 * Places the cursor first, since writeText is given no position itself.
 */
#include "console/write_line_at.h"

namespace vexlin {

void writeLineAt(Console& console, int row, int column, const Text& text) {
  console.placeCursor(row, column);
  console.writeText(text);
  console.endLine();
}

}  // namespace vexlin
