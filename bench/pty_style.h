#pragma once

// How vexlin draws on a terminal of a type in the benchmarks' 80x25
// pseudo-terminals, whose output processing sends a line feed as CR LF,
// in a UTF-8 locale.
#include <cstdlib>

#include "posix/terminal_capabilities.h"
#include "posix/terminal_output.h"
#include "terminal/terminal_style.h"

namespace vexlin::bench {

inline TerminalStyle ptyStyleOf(const char* term) {
  ::setenv("TERM", term, 1);
  ::setenv("LC_ALL", "C.UTF-8", 1);
  ::unsetenv("NO_COLOR");
  ::unsetenv("COLORTERM");
  // Inside GNU screen erasing would never paint.
  ::unsetenv("STY");
  const TerminalCapabilities capabilities = readTerminalCapabilities();
  TerminalStyle style = terminalStyleFor(capabilities);
  style.lineFeedStartsRow = true;
  style.wrapsAfterColumn80 = capabilities.automaticMargins;
  return style;
}

}  // namespace vexlin::bench
