#pragma once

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

// Reads the terminfo entry of TERM once: capability look-ups only, nothing
// is sent to the terminal. TERM unset or unknown, or a build without
// terminfo, gives the defaults. So does a description that libtinfo could
// not read as it is (damaged, cut short, no readable file), which it is
// then not given: one line on standard error says so.
TerminalCapabilities readTerminalCapabilities();

}  // namespace vexlin
