#include "posix/terminal_capabilities.h"

#include <unistd.h>

#include <cstdlib>

#if VEXLIN_TERMINFO
#include <term.h>
#endif

namespace vexlin {

#if VEXLIN_TERMINFO

namespace {

// tigetstr yields this for a name that is no string capability.
bool hasString(const char* name) {
  const char* value = tigetstr(name);
  return value != nullptr && value != reinterpret_cast<const char*>(-1);
}

}  // namespace

TerminalCapabilities readTerminalCapabilities() {
  TerminalCapabilities capabilities;
  const char* name = std::getenv("TERM");
  if (name == nullptr || *name == '\0') return capabilities;
  // With somewhere to put its error code, setupterm prints nothing.
  int found = 0;
  if (setupterm(name, STDOUT_FILENO, &found) != 0 || found != 1) return capabilities;
  capabilities.cursorAddressing = hasString("cup") && tigetflag("hc") != 1;
  capabilities.backgroundColourErase = tigetflag("bce") == 1;
  const int colours = tigetnum("colors");
  capabilities.colours = colours > 0 ? colours : 0;
  capabilities.columnAddressing = hasString("hpa");
  capabilities.automaticMargins = tigetflag("am") == 1;
  del_curterm(cur_term);
  return capabilities;
}

#else

TerminalCapabilities readTerminalCapabilities() { return {}; }

#endif

}  // namespace vexlin
