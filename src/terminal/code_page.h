#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vexlin {

// Code 0 shows as the blank does.
constexpr bool isBlankCode(std::uint8_t code) { return code == ' ' || code == 0; }

// The glyph shown for each 8-bit code, as a Unicode code point: 0 and 32
// blank, 1-31 and 127 the symbol glyphs, 128-255 the PC code page.
extern const std::array<char32_t, 256> codePageGlyphs;

// The 8-bit code whose glyph is this character, if the code page has one.
std::optional<std::uint8_t> codeForCharacter(char32_t character);

// How a cell's code looks on a terminal: its glyph in UTF-8, or on a
// terminal without UTF-8 printable ASCII as it is and '?' for the rest.
std::string_view codeGlyph(std::uint8_t code, bool utf8);
// The most bytes that codeGlyph gives: every glyph is in Unicode's first plane.
inline constexpr int longestCodeGlyph = 3;

}  // namespace vexlin
