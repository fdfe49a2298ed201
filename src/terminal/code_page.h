#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace vexlin {

// The glyph shown for each 8-bit code, as a Unicode code point: 0 and 32
// blank, 1-31 and 127 the symbol glyphs, 128-255 the PC code page.
extern const std::array<char32_t, 256> codePageGlyphs;

// The 8-bit code whose glyph is this character, if the code page has one.
std::optional<std::uint8_t> codeForCharacter(char32_t character);

}  // namespace vexlin
