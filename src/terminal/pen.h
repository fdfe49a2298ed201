#pragma once

#include <optional>
#include <string>

#include "console/seams.h"
#include "terminal/terminal_style.h"

namespace vexlin {

// The colours a terminal writes with, as the renderer tracks them, and the
// select graphic rendition (SGR) sequences that change them.

// The terminal's own colours, after a reset: no colour of the text palette.
inline constexpr Colours terminalOwnColours{0xFF, 0xFF, false};

// The colours a reset leaves the terminal writing with.
Colours afterReset(const TerminalStyle& style);

// Appends the shortest sequence that takes the pen from `from` to `to`: the
// changes alone, or a reset and what it does not give. An unknown pen
// (`from` empty) always starts from a reset, in the same sequence.
void appendPenChange(std::string& out, const TerminalStyle& style,
                     const std::optional<Colours>& from, const Colours& to);

}  // namespace vexlin
