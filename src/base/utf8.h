#pragma once

#include <cstddef>
#include <cstdint>

namespace vexlin {

// What reading UTF-8 asks the same way wherever bytes are decoded: typed
// keys, and bytes quoted in a message.

constexpr bool isUtf8Continuation(std::uint8_t byte) { return (byte & 0xC0) == 0x80; }

// Whether a value decoded from a character of `length` bytes (2 to 4) is
// well formed: no overlong form, no surrogate, nothing past U+10FFFF.
constexpr bool isWellFormedUtf8(char32_t value, std::size_t length) {
  constexpr char32_t smallestOfLength[5] = {0, 0, 0x80, 0x800, 0x10000};
  return value >= smallestOfLength[length] && value <= 0x10FFFF &&
         (value < 0xD800 || value > 0xDFFF);
}

}  // namespace vexlin
