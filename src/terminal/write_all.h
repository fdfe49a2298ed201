#pragma once

#include <string_view>

namespace vexlin {

// Writes every byte, going on after short writes and interrupted calls.
// Yields false when the descriptor refuses (the terminal is gone).
bool writeAll(int fd, std::string_view bytes);

}  // namespace vexlin
