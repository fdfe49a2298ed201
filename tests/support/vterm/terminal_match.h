#pragma once

#include <string>
#include <string_view>

#include "console/seams.h"
#include "support/vterm/terminal_screen.h"
#include "terminal/terminal_style.h"

namespace vexlin::test_support {

// How a terminal of this style shows one cell of the model.
TerminalCell expectedTerminalCell(const Cell& cell, TerminalStyle style);

// The first place where the terminal differs from the model as a terminal of
// this style should show it (cells, cursor place and visibility), described
// for a message; empty when they agree. A terminal of 24 rows is compared
// on those.
std::string differenceFromModel(const TerminalScreen& terminal, const Screen& model,
                                bool cursorVisible, TerminalStyle style);

// The renderer's bytes as a terminal gets them: where the style says so,
// the line's output processing (OPOST with ONLCR) sends each line feed as
// CR LF, as a terminal device does by default.
std::string asSentOnTheLine(std::string_view bytes, TerminalStyle style);

}  // namespace vexlin::test_support
