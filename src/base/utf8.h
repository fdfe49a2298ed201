#pragma once

#include <cstddef>
#include <cstdint>

namespace vexlin {

// UTF-8, as the code page's glyphs go out, and as it is read wherever bytes
// are decoded: typed keys, and bytes quoted in a message.

// A character's UTF-8 bytes.
struct Utf8 {
  char bytes[4] = {};
  std::uint8_t length = 0;
};

constexpr Utf8 utf8Of(char32_t character) {
  Utf8 encoded;
  const auto byte = [&encoded](char32_t bits) {
    encoded.bytes[encoded.length++] = static_cast<char>(bits);
  };
  if (character < 0x80) {
    byte(character);
  } else if (character < 0x800) {
    byte(0xC0 | (character >> 6));
    byte(0x80 | (character & 0x3F));
  } else if (character < 0x10000) {
    byte(0xE0 | (character >> 12));
    byte(0x80 | ((character >> 6) & 0x3F));
    byte(0x80 | (character & 0x3F));
  } else {
    byte(0xF0 | (character >> 18));
    byte(0x80 | ((character >> 12) & 0x3F));
    byte(0x80 | ((character >> 6) & 0x3F));
    byte(0x80 | (character & 0x3F));
  }
  return encoded;
}

constexpr bool isUtf8Continuation(std::uint8_t byte) { return (byte & 0xC0) == 0x80; }

// What a lead byte says of its character: the number of its bytes (2 to 4)
// and the bits of the value the lead holds; a length of 0 for a byte that
// leads none. Leads of overlong forms or of values past U+10FFFF are taken
// too, to be read to their structural end: isWellFormedUtf8 refuses them.
struct Utf8Lead {
  std::size_t length;
  char32_t bits;
};
constexpr Utf8Lead utf8LeadOf(std::uint8_t lead) {
  if (lead >= 0xC0 && lead <= 0xDF) return {2, lead & 0x1Fu};
  if (lead >= 0xE0 && lead <= 0xEF) return {3, lead & 0x0Fu};
  if (lead >= 0xF0 && lead <= 0xF7) return {4, lead & 0x07u};
  return {0, 0};
}

// Whether a value decoded from a character of `length` bytes (2 to 4) is
// well formed: no overlong form, no surrogate, nothing past U+10FFFF.
constexpr bool isWellFormedUtf8(char32_t value, std::size_t length) {
  constexpr char32_t smallestOfLength[5] = {0, 0, 0x80, 0x800, 0x10000};
  return value >= smallestOfLength[length] && value <= 0x10FFFF &&
         (value < 0xD800 || value > 0xDFFF);
}

}  // namespace vexlin
