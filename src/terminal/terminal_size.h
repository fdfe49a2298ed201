#pragma once

#include <optional>

namespace vexlin {

struct TerminalSize {
  int rows = 0;
  int columns = 0;

  bool holdsScreen() const;
  friend bool operator==(const TerminalSize&, const TerminalSize&) = default;
};

// The size of the terminal behind `fd`, when the terminal tells it.
std::optional<TerminalSize> terminalSize(int fd);

}  // namespace vexlin
