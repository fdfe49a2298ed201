/*
 * Works out what a terminal of a given style should show for a model screen and describes the
 * first difference from what it does show. differenceFromModel goes through the cells row by row,
 * asks expectedTerminalCell for each, and looks at the cursor only when all compared cells agree.
 * Text and colours are translated here by tables and rules of their own, so the expectation does
 * not come from the renderer's output.
 */
#include "support/vterm/terminal_match.h"

#include <algorithm>
#include <sstream>

#include "terminal/code_page.h"

namespace vexlin::test_support {

void PrintTo(const TerminalColour& colour, std::ostream* os) {
  switch (colour.kind) {
    case TerminalColour::Kind::terminalDefault:
      *os << "default";
      break;
    case TerminalColour::Kind::indexed:
      *os << "palette " << colour.index;
      break;
    case TerminalColour::Kind::rgb:
      *os << "rgb " << std::hex << colour.rgb << std::dec;
      break;
  }
}

namespace {

// Text palette number to ANSI palette number.
constexpr int ansiOf[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

constexpr std::uint32_t standardRgb[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

TerminalColour expectedColour(int colour, TerminalStyle::ColourMode mode) {
  switch (mode) {
    case TerminalStyle::ColourMode::none:
      // Without colours the terminal's defaults are expected, whatever the cell holds.
      return {};
    case TerminalStyle::ColourMode::eightColours:
    case TerminalStyle::ColourMode::palette:
      // The two palettes number their colours differently: text colour 1 is expected as 4, and 9
      // as 12.
      return TerminalColour::palette(ansiOf[colour]);
    case TerminalStyle::ColourMode::trueColour:
      return TerminalColour::fromRgb(standardRgb[colour]);
  }
  return {};
}

std::string describe(const TerminalCell& cell) {
  std::ostringstream text;
  text << '"' << cell.text << "\" ";
  PrintTo(cell.foreground, &text);
  text << " on ";
  PrintTo(cell.background, &text);
  if (cell.blink) text << " blinking";
  return text.str();
}

}  // namespace

TerminalCell expectedTerminalCell(const Cell& cell, TerminalStyle style) {
  TerminalCell expected;
  // Both codes look blank, so a 0 is expected as a space in either encoding.
  if (cell.code == 0 || cell.code == ' ') {
    expected.text.push_back(' ');
  } else if (style.utf8) {
    appendUtf8(expected.text, codePageGlyphs[cell.code]);
  } else {
    // Without UTF-8 only the codes 33 to 126 are expected as themselves; 200, for example, is
    // expected as a question mark.
    expected.text.push_back(cell.code < 127 && cell.code > 32 ? char(cell.code) : '?');
  }
  expected.foreground = expectedColour(cell.colours.foreground, style.colour);
  expected.background = expectedColour(cell.colours.background, style.colour);
  expected.blink = cell.colours.blink;
  return expected;
}

std::string differenceFromModel(const TerminalScreen& terminal, const Screen& model,
                                bool cursorVisible, TerminalStyle style) {
  // A terminal with fewer rows than the model is compared only as far as it goes.
  for (int row = 1; row <= std::min(screenRows, terminal.rows()); ++row) {
    for (int column = 1; column <= screenColumns; ++column) {
      const TerminalCell expected = expectedTerminalCell(model.at(row, column), style);
      const TerminalCell shown = terminal.cell(row, column);
      if (shown.text != expected.text || !(shown.foreground == expected.foreground) ||
          !(shown.background == expected.background) || shown.blink != expected.blink) {
        return "row " + std::to_string(row) + " column " + std::to_string(column) + " shows " +
               describe(shown) + ", expected " + describe(expected);
      }
    }
  }
  if (terminal.cursorVisible() != cursorVisible) {
    return cursorVisible ? "cursor hidden, expected shown" : "cursor shown, expected hidden";
  }
  // The place of a hidden cursor does not matter.
  if (!cursorVisible) return {};
  // While cursorPending is set, the cursor is expected in the last column of lastScrollingRow, not
  // at the model's cursorRow and cursorColumn.
  const int row = model.cursorPending ? lastScrollingRow : model.cursorRow;
  const int column = model.cursorPending ? screenColumns : model.cursorColumn;
  if (terminal.cursorRow() != row || terminal.cursorColumn() != column) {
    return "cursor at " + std::to_string(terminal.cursorRow()) + "," +
           std::to_string(terminal.cursorColumn()) + ", expected " + std::to_string(row) + "," +
           std::to_string(column);
  }
  return {};
}

std::string asSentOnTheLine(std::string_view bytes, TerminalStyle style) {
  std::string sent;
  for (const char byte : bytes) {
    // "a\nb" becomes "a\r\nb" for such a style; in other styles the bytes stay as they are.
    if (byte == '\n' && style.lineFeedStartsRow) sent += '\r';
    sent += byte;
  }
  return sent;
}

}  // namespace vexlin::test_support
