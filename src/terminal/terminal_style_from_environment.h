#pragma once

#include "terminal/renderer.h"

namespace vexlin {

// How to draw on this terminal, from what its environment says: COLORTERM
// for 24-bit colour, NO_COLOR to turn colour off, the locale for UTF-8.
TerminalStyle terminalStyleFromEnvironment();

}  // namespace vexlin
