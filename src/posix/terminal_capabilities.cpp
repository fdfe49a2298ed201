#include "posix/terminal_capabilities.h"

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
  // With somewhere to put its error code, setupterm prints nothing; with
  // no descriptor it reads the entry alone, not the terminal's modes and
  // size, which are not asked for here.
  int found = 0;
  if (setupterm(name, -1, &found) != 0 || found != 1) return capabilities;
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
