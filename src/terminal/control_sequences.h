#pragma once

#include <string_view>

namespace vexlin {

// The fixed terminal sequences (ECMA-48 and the cursor's DEC mode), spelled
// once for every writer of terminal bytes.
inline constexpr std::string_view hideCursor = "\x1b[?25l";
inline constexpr std::string_view showCursor = "\x1b[?25h";
inline constexpr std::string_view resetAttributes = "\x1b[0m";
inline constexpr std::string_view eraseToEndOfRow = "\x1b[K";
inline constexpr std::string_view eraseBelow = "\x1b[J";
inline constexpr std::string_view cursorHome = "\x1b[H";
// What opens every sequence with parameters (CSI).
inline constexpr std::string_view controlSequenceIntroducer = "\x1b[";

}  // namespace vexlin
