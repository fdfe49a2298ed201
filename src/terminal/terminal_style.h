#pragma once

#include <array>
#include <cstdint>

#include "base/base.h"
#include "base/bit_cast.h"
#include "console/seams.h"
#include "terminal/code_page.h"

namespace vexlin {

// The 16 text colours as 0xRRGGBB, as the classic text palette shows them.
extern const std::array<std::uint32_t, 16> textColourRgb;

// How to draw on one terminal: what its description and the environment say.
struct TerminalStyle {
  // none sends no colour at all; blinking, not being a colour, is still
  // sent. eightColours sends the bright foregrounds as bold, which such
  // terminals show bright.
  enum class ColourMode { none, eightColours, palette, trueColour };
  ColourMode colour = ColourMode::palette;
  bool utf8 = true;
  // Erasing paints with the current background colour (bce); otherwise
  // erased cells take the terminal's default colours.
  bool eraseTakesBackground = false;
  // The cursor can be placed in a column of its row (CHA).
  bool columnMoves = true;
  // A line feed moves to the start of the next row: the line's output
  // processing (OPOST with ONLCR) sends it as CR LF, two bytes on the wire.
  bool lineFeedStartsRow = false;
  // Writing on from column 80 goes on at the start of the next row: the
  // terminal wraps at its right margin (am), and that margin is column 80.
  bool wrapsAfterColumn80 = false;
};

// What the cells take with no colour sent.
inline constexpr Colours noColours{7, 0, false};

// Whether an erase leaves cells as the model has them: in the current
// background, or in no colour at all.
inline bool erasingPaints(const TerminalStyle& style) {
  return style.eraseTakesBackground || style.colour == TerminalStyle::ColourMode::none;
}

// A cell as a terminal of this style shows it: code 0 as a blank, on an
// ASCII terminal what is not printable ASCII as '?', without colour in the
// colours cells take with no colour sent. Inline: the renderer takes every
// changed cell through it.
inline Cell cellAsShown(const Cell& cell, const TerminalStyle& style) {
  // Mostly it is the code and the colours' bits that count, by masks.
  if (style.utf8 && style.colour != TerminalStyle::ColourMode::none) {
    constexpr std::uint32_t kept = bitCast<std::uint32_t>(Cell{0xFF, Colours{15, 7, true}});
    constexpr std::uint32_t code = bitCast<std::uint32_t>(Cell{0xFF, Colours{0, 0, false}});
    constexpr std::uint32_t blank = bitCast<std::uint32_t>(Cell{' ', Colours{0, 0, false}});
    std::uint32_t bits = bitCast<std::uint32_t>(cell) & kept;
    if ((bits & code) == 0) bits |= blank;
    return bitCast<Cell>(bits);
  }
  Cell shown;
  shown.code = isBlankCode(cell.code) ? ' ' : cell.code;
  if (!style.utf8 && !isPrintableAscii(shown.code)) shown.code = '?';
  shown.colours.blink = cell.colours.blink;
  if (style.colour == TerminalStyle::ColourMode::none) {
    shown.colours.foreground = noColours.foreground;
    shown.colours.background = noColours.background;
  } else {
    shown.colours.foreground = cell.colours.foreground & 15;
    shown.colours.background = cell.colours.background & 7;
  }
  return shown;
}

}  // namespace vexlin
