#pragma once

#include <string>

namespace vexlin {

// Says on one line, cut to the width, that a window of this size cannot
// hold the screen.
std::string tooSmallNoticeText(int rows, int columns);

// The notice on a terminal: the terminal cleared, the notice on its first
// line, the cursor hidden. What the terminal showed before is gone.
std::string tooSmallNoticeOnTerminal(int rows, int columns);

}  // namespace vexlin
