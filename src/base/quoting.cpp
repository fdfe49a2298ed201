#include "base/quoting.h"

#include <cstdint>

#include "base/base.h"
#include "base/utf8.h"

namespace vexlin {

namespace {

constexpr std::size_t longestShown = 64;

// The length of the well-formed UTF-8 character of two bytes or more that
// `bytes` starts with, or 0: no overlong form, surrogate or value past
// U+10FFFF.
std::size_t utf8CharacterLength(std::string_view bytes, char32_t& value) {
  const auto [length, bits] = utf8LeadOf(static_cast<std::uint8_t>(bytes[0]));
  if (length == 0 || bytes.size() < length) return 0;
  value = bits;
  for (std::size_t at = 1; at < length; ++at) {
    const auto byte = static_cast<unsigned char>(bytes[at]);
    if (!isUtf8Continuation(byte)) return 0;
    value = (value << 6) | (byte & 0x3F);
  }
  return isWellFormedUtf8(value, length) ? length : 0;
}

void appendEscaped(std::string& quoted, std::string_view bytes) {
  constexpr char digits[] = "0123456789abcdef";
  for (const char byte : bytes) {
    const auto code = static_cast<unsigned char>(byte);
    quoted += "\\x";
    quoted += digits[code >> 4];
    quoted += digits[code & 0x0F];
  }
}

}  // namespace

std::string quotedForMessage(std::string_view bytes) {
  std::string quoted = "'";
  for (std::size_t shown = 0; !bytes.empty() && shown < longestShown; ++shown) {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    std::size_t length = 1;
    char32_t value = 0;
    if (lead == '\'' || lead == '\\') {
      quoted += '\\';
      quoted += bytes[0];
    } else if (isPrintableAscii(lead)) {
      quoted += bytes[0];
    } else if (lead >= 0x80 && (length = utf8CharacterLength(bytes, value)) != 0) {
      // The C1 controls are no less controls for being well-formed.
      if (value < 0xA0) {
        appendEscaped(quoted, bytes.substr(0, length));
      } else {
        quoted += bytes.substr(0, length);
      }
    } else {
      length = 1;
      appendEscaped(quoted, bytes.substr(0, 1));
    }
    bytes.remove_prefix(length);
  }
  quoted += '\'';
  if (!bytes.empty()) quoted += "...";
  return quoted;
}

}  // namespace vexlin
