/*
 * Starts a screen, clearing first because that would erase the title.
 */
#include "screens/run_context.h"

namespace vexlin {

void writeCalculationsTitle(Console& console) {
  console.clearScreen();
  writeLineAt(console, 3, 30, calculationsTitle);
}

}  // namespace vexlin
