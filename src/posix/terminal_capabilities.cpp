#include "posix/terminal_capabilities.h"

#include <cstdlib>

#if VEXLIN_TERMINFO
#include <term.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "base/quoting.h"
#include "posix/terminfo_file.h"
#endif

namespace vexlin {

namespace {

// As ncurses' own entries of these names (ncurses-base) have them: dumb
// cannot place its cursor (its entry holds am, cols#80, bel, cr, cud1 and
// ind alone); unknown is of a generic type, and an empty TERM names no
// terminal, so both are taken for plain ECMA-48.
constexpr KnownTerminal knownTerminals[] = {
    {"dumb",
     "refused: it cannot place its cursor",
     {.cursorAddressing = false,
      .colours = 0,
      .columnAddressing = false,
      .automaticMargins = true}},
    {"unknown", "plain ECMA-48, eight colours, without `bce`", {}},
    {"", "plain ECMA-48, eight colours, without `bce`", {}},
};

const char* termOfEnvironment() {
  const char* term = std::getenv("TERM");
  return term != nullptr ? term : "";
}

}  // namespace

std::span<const KnownTerminal> terminalsKnownWithoutDescription() { return knownTerminals; }

TerminalCapabilities capabilitiesWithoutDescription(std::string_view term) {
  for (const KnownTerminal& known : knownTerminals) {
    if (known.term == term) return known.capabilities;
  }
  return {};
}

#if VEXLIN_TERMINFO

namespace {

static_assert(terminfoBooleans == BOOLCOUNT && terminfoNumbers == NUMCOUNT &&
              terminfoStrings == STRCOUNT);

// Before the screen is taken over, which would draw over it.
void warnOfUnreadable(std::string_view place) {
  const std::string line = "vexlin: the terminfo description " + quotedForMessage(place) +
                           " cannot be read; drawing as for a terminal it does not know\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
}

// GNU screen's windows erase in the default colours unless its settings
// say bce on, whatever TERM they are told: a .screenrc's "term
// xterm-256color" is common. Its STY names the session.
bool insideGnuScreen() {
  const char* session = std::getenv("STY");
  return session != nullptr && *session != '\0';
}

// tigetstr yields this for a name that is no string capability.
bool hasString(const char* name) {
  const char* value = tigetstr(name);
  return value != nullptr && value != reinterpret_cast<const char*>(-1);
}

}  // namespace

TerminalCapabilities readTerminalCapabilities() {
  const char* name = termOfEnvironment();
  if (*name == '\0') return capabilitiesWithoutDescription(name);
  const FoundDescription description =
      findCompiledDescription(name, TerminfoPlaces::fromEnvironment());
  if (description.state == FoundDescription::State::damaged) {
    warnOfUnreadable(description.place);
    return capabilitiesWithoutDescription(name);
  }
  // With somewhere to put its error code, setupterm prints nothing; with
  // no descriptor it reads the entry alone, not the terminal's modes and
  // size, which are not asked for here. An entry it refuses as a hard-copy
  // terminal, or as a generic one that can place its cursor, is current all
  // the same, and tells why; one of a generic type (TERM=unknown, dialup)
  // is none, as an unknown terminal's.
  int found = 0;
  setupterm(name, -1, &found);
  if (found != 1 || cur_term == nullptr) return capabilitiesWithoutDescription(name);
  TerminalCapabilities capabilities;
  capabilities.cursorAddressing = hasString("cup") && tigetflag("hc") != 1;
  capabilities.backgroundColourErase = tigetflag("bce") == 1 && !insideGnuScreen();
  const int colours = tigetnum("colors");
  capabilities.colours = colours > 0 ? colours : 0;
  capabilities.columnAddressing = hasString("hpa");
  capabilities.automaticMargins = tigetflag("am") == 1;
  del_curterm(cur_term);
  return capabilities;
}

#else

TerminalCapabilities readTerminalCapabilities() {
  return capabilitiesWithoutDescription(termOfEnvironment());
}

#endif

}  // namespace vexlin
