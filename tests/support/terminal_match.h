#pragma once

#include <string>

#include "console/console.h"
#include "support/vterm_screen.h"
#include "terminal/renderer.h"

namespace vexlin::testing {

// How a terminal of this style shows one cell of the model.
TerminalCell expectedTerminalCell(const Cell& cell, TerminalStyle style);

// The first place where the terminal differs from the model as a terminal of
// this style should show it (cells, cursor place and visibility), described
// for a message; empty when they agree.
std::string differenceFromModel(const VtermScreen& terminal, const Screen& model,
                                bool cursorVisible, TerminalStyle style);

}  // namespace vexlin::testing
