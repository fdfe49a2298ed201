#pragma once

#include "console/text.h"

namespace vexlin {

// The first item of a typed line: leading blanks (space, Tab, line feed)
// skipped, then a double-quoted item up to the next double quote or the end,
// or else everything up to the first comma. Whatever follows is ignored.
Text firstItem(const Text& line);

}  // namespace vexlin
