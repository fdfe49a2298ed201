#pragma once

#include <span>
#include <string_view>

namespace vexlin {

// What the terminal named by TERM can do, as far as drawing the screen
// goes. The defaults describe a plain ECMA-48 terminal without
// background colour erase: correct on every terminal that can place its
// cursor, for a few more bytes.
struct TerminalCapabilities {
  // The cursor can be placed anywhere (cup), and the terminal is no
  // hard-copy one: without this there is no screen to draw on.
  bool cursorAddressing = true;
  // Erasing paints with the current background colour (bce), and the
  // program runs outside GNU screen, which may erase otherwise.
  bool backgroundColourErase = false;
  // The number of colours (colors); below 8, none.
  int colours = 8;
  // The cursor can be placed in a column of its row alone (hpa).
  bool columnAddressing = true;
  // Writing the last column of a row goes on at the start of the next (am).
  bool automaticMargins = false;

  friend bool operator==(const TerminalCapabilities&, const TerminalCapabilities&) = default;
};

// A terminal known by its name alone, for when no description of it is
// found (a static program in a bare root, a build without terminfo): it
// gets what its description would give, so that TERM is refused or drawn
// on by one rule whether a terminfo database is there or not.
struct KnownTerminal {
  std::string_view term;
  // What it gets, as the README's table says it.
  std::string_view gets;
  TerminalCapabilities capabilities;
};
std::span<const KnownTerminal> terminalsKnownWithoutDescription();

// What a terminal named `term` gets without a description: its entry of
// the list above, the defaults for any other.
TerminalCapabilities capabilitiesWithoutDescription(std::string_view term);

// Reads the terminfo entry of TERM once: capability look-ups only, nothing
// is sent to the terminal. TERM unset, a terminal without a description or
// of a generic type (TERM=unknown, dialup), or a build without terminfo,
// gives what it gets without one. So does a description that libtinfo
// could not read as it is (damaged, cut short, no readable file), which it
// is then not given: one line on standard error says so.
TerminalCapabilities readTerminalCapabilities();

}  // namespace vexlin
