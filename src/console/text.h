#pragma once

#include <string>

namespace vexlin {

// A text is a sequence of 8-bit character codes; std::string holds any byte,
// NUL included, and compares by length and content.
using Text = std::string;

}  // namespace vexlin
