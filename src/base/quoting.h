#pragma once

#include <string>
#include <string_view>

namespace vexlin {

// Bytes from outside (an argument, a file name, an environment value) as a
// message shows them: in single quotes, with control characters (C0, DEL,
// C1), bytes that are no well-formed UTF-8, the quote and the backslash
// escaped (\xHH, \', \\), so that nothing of them reaches the terminal as a
// control; only the first 64 characters, and "..." after the closing quote
// when more follow, so that the message stays short: room for a file's path
// but not for a 100 KB argument.
std::string quotedForMessage(std::string_view bytes);

}  // namespace vexlin
