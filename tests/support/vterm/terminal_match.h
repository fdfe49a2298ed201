#pragma once

#include <string>

#include "console/console.h"
#include "support/vterm/terminal_screen.h"
#include "terminal/renderer.h"

namespace vexlin::test_support {

// How a terminal of this style shows one cell of the model.
TerminalCell expectedTerminalCell(const Cell& cell, TerminalStyle style);

// The first place where the terminal differs from the model as a terminal of
// this style should show it (cells, cursor place and visibility), described
// for a message; empty when they agree. A terminal of 24 rows is compared
// on those.
std::string differenceFromModel(const TerminalScreen& terminal, const Screen& model,
                                bool cursorVisible, TerminalStyle style);

}  // namespace vexlin::test_support
