#pragma once

#include <string>
#include <vector>

namespace vexlin {

// What a window of this size shows instead of the screen, a line to a row
// from the top: the size the screen needs and the size the window has, in
// the longest of a few forms whose words, wrapped at blanks, fit the
// window, so that no size is ever cut. From the longest:
//   "vexlin needs a terminal of at least 80x25; this one is 30x10"
//   "80x25 needed; 30x10 here"
//   "80x25>30x10"
//   "80x25"
// A window narrower than the needed size shows no line at all.
std::vector<std::string> tooSmallNoticeLines(int rows, int columns);

// The notice on a terminal: the terminal cleared, the notice from its first
// row, the cursor hidden. What the terminal showed before is gone.
std::string tooSmallNoticeOnTerminal(int rows, int columns);

}  // namespace vexlin
