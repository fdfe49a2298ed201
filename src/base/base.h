#pragma once

#include <cstdint>
#include <string>

#include "base/run_endings.h"

namespace vexlin {

// A text is a sequence of 8-bit character codes; std::string holds any byte,
// NUL included, and compares by length and content.
using Text = std::string;

// Printable ASCII, codes 32 to 126: its own glyph on every terminal, and
// shown as it is in messages.
constexpr bool isPrintableAscii(std::uint8_t code) { return code >= ' ' && code < 0x7F; }

// The number of the last step begun, reported by the error screen as the
// location of a failure. One object per run, passed to whatever marks steps.
struct CurrentStep {
  int number = 0;
  void mark(int step) { number = step; }
};

}  // namespace vexlin
