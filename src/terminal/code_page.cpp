/*
 * Defines the glyph table and character lookup declared in the header.
 */
#include "terminal/code_page.h"

namespace vexlin {

const std::array<char32_t, 256> codePageGlyphs{};
std::optional<std::uint8_t> codeForCharacter(char32_t) { return std::nullopt; }

}  // namespace vexlin
