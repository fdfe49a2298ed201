/*
 * Sets the colours, moves to a new row and writes the failure's number there.
 */
#include "shell/unrecovered_failure.h"

#include <string>

namespace vexlin {

void reportUnrecoveredFailure(Console& console, int failureNumber) {
  console.setColours(7, 0);
  console.endLine();
  console.writeText("vexlin: failure " + std::to_string(failureNumber) + " not recovered");
}

}  // namespace vexlin
