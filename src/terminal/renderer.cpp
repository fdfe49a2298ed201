#include "terminal/renderer.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "terminal/code_page.h"

namespace vexlin {

const std::array<std::uint32_t, 16> textColourRgb = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

namespace {

constexpr const char* hideCursor = "\x1b[?25l";
constexpr const char* showCursor = "\x1b[?25h";
constexpr const char* resetAttributes = "\x1b[0m";
constexpr const char* eraseToEndOfRow = "\x1b[K";
constexpr const char* eraseBelow = "\x1b[J";
constexpr const char* tooSmallNotice = "vexlin needs a terminal of at least 80x25; this one is ";

// An update this long is seen being drawn on a slow line, so the cursor is
// hidden meanwhile rather than seen jumping about. An echo, a Backspace or
// a prompt moving on is far shorter, and shows the cursor throughout.
constexpr std::size_t longUpdateBytes = 160;

// The text palette counts blue as 1 and red as 4; ANSI colour numbers the other way round.
constexpr int ansiNumber[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// What the cells take with no colour sent.
constexpr Colours noColours{7, 0, false};
// The terminal's own colours, after a reset: no colour of the text palette.
constexpr std::uint8_t ownColour = 0xFF;
constexpr Colours terminalOwnColours{ownColour, ownColour, false};

int indexOf(int row, int column) { return (row - 1) * screenColumns + (column - 1); }
int rowOf(int index) { return index / screenColumns + 1; }
int columnOf(int index) { return index % screenColumns + 1; }

void appendParameter(std::string& parameters, const std::string& parameter) {
  if (!parameters.empty()) parameters += ';';
  parameters += parameter;
}

std::string rgbParameter(int selector, int colour) {
  const std::uint32_t rgb = textColourRgb[colour];
  return std::to_string(selector) + ";2;" + std::to_string(rgb >> 16) + ";" +
         std::to_string((rgb >> 8) & 0xFF) + ";" + std::to_string(rgb & 0xFF);
}

std::string cursorPosition(int row, int column) {
  if (row == 1 && column == 1) return "\x1b[H";
  if (column == 1) return "\x1b[" + std::to_string(row) + "H";
  return "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

// A relative move by `count` in a direction (A up, B down, C right, D left).
std::string cursorStep(int count, char direction) {
  return "\x1b[" + (count == 1 ? std::string() : std::to_string(count)) + direction;
}

bool isBright(const Colours& colours) {
  return colours.foreground != ownColour && colours.foreground >= 8;
}

// A cell that erasing can leave: a blank that does not blink.
bool isErasable(const Cell& cell) { return cell.code == ' ' && !cell.colours.blink; }

using Cells = std::array<Cell, screenRows * screenColumns>;

// The colours most of the erasable cells in [from, to) have.
std::optional<Colours> commonBlankColours(const Cells& cells, int from, int to) {
  int count[16][8] = {};
  std::optional<Colours> common;
  int most = 0;
  for (int index = from; index < to; ++index) {
    const Cell& cell = cells[index];
    if (!isErasable(cell)) continue;
    const int seen = ++count[cell.colours.foreground][cell.colours.background];
    if (seen > most) {
      most = seen;
      common = cell.colours;
    }
  }
  return common;
}

}  // namespace

// The bytes of one update being put together, with what the terminal shows
// after them. A copy tries another way of drawing; the shortest is sent.
class Renderer::Drawing {
 public:
  Drawing(const TerminalStyle& style, const Shown& shown) : style_(&style), shown(shown) {}

  // Brings the cells [from, to) to the wanted ones, row by row.
  void writeRows(const CellArray& wanted, int from, int to) {
    for (int rowStart = from - (from % screenColumns); rowStart < to; rowStart += screenColumns) {
      writeRow(wanted, std::max(from, rowStart), rowStart + screenColumns);
    }
  }
  // Erases from cell `from` to the end of the terminal, in the colours most
  // of the blanks from there have, then writes the cells that differ.
  void eraseBelowAndWrite(const CellArray& wanted, int from, int to) {
    moveTo(rowOf(from), columnOf(from));
    if (erasingPaints()) {
      Colours colours = commonBlankColours(wanted, from, to).value_or(wanted[from].colours);
      colours.blink = false;
      setPen(colours);
    } else {
      resetPen();
    }
    erase(eraseBelow, to);
    writeRows(wanted, from, to);
  }
  void moveTo(int row, int column);

  std::string bytes;

 private:
  friend class Renderer;

  void resetPen() {
    bytes += resetAttributes;
    shown.pen = afterReset();
  }

  bool erasingPaints() const {
    return style_->eraseTakesBackground || style_->colour == TerminalStyle::ColourMode::none;
  }
  Colours afterReset() const {
    return style_->colour == TerminalStyle::ColourMode::none ? noColours : terminalOwnColours;
  }

  // One row, from `from` to its end at `to`: each changed cell written, or
  // first the row erased from the first change where that is shorter.
  void writeRow(const CellArray& wanted, int from, int to) {
    while (from < to && wanted[from] == shown.cells[from]) ++from;
    if (from == to) return;
    // An erase takes three bytes, and a colour change often more: it pays
    // only for several blanks to write.
    int changedBlanks = 0;
    for (int index = from; erasingPaints() && index < to; ++index) {
      changedBlanks += isErasable(wanted[index]) && wanted[index] != shown.cells[index];
    }
    const std::optional<Colours> blank =
        changedBlanks >= 4 ? commonBlankColours(wanted, from, to) : std::nullopt;
    if (!blank) {
      writeCells(wanted, from, to);
      return;
    }
    Drawing erased = *this;
    erased.moveTo(rowOf(from), columnOf(from));
    erased.setPen(*blank);
    erased.erase(eraseToEndOfRow, to);
    erased.writeCells(wanted, from, to);
    writeCells(wanted, from, to);
    if (erased.bytes.size() < bytes.size()) *this = std::move(erased);
  }
  void writeCells(const CellArray& wanted, int from, int to) {
    for (int index = from; index < to; ++index) {
      if (wanted[index] != shown.cells[index]) write(index, wanted[index]);
    }
  }
  void write(int index, const Cell& cell);
  // Sends an erase (to the end of the row or of the terminal), which
  // leaves the cells from the cursor's to `to` blank.
  void erase(const char* sequence, int to);
  void considerMovesAlong(int row, int from, int to, const std::string& before,
                          std::string& best) const;
  void setPen(const Colours& colours);

  const TerminalStyle* style_;
  Shown shown;
};

void Renderer::Drawing::write(int index, const Cell& cell) {
  moveTo(rowOf(index), columnOf(index));
  setPen(cell.colours);
  appendCodeGlyph(bytes, cell.code, style_->utf8);
  shown.cells[index] = cell;
  // After column 80 the terminal waits to wrap; where it stands then
  // differs between terminals, so the next cell is placed explicitly.
  if (shown.cursor.column == screenColumns) {
    shown.cursor.known = false;
  } else {
    ++shown.cursor.column;
  }
}

void Renderer::Drawing::erase(const char* sequence, int to) {
  Cell left{' ', terminalOwnColours};
  if (erasingPaints()) left.colours = Colours{shown.pen->foreground, shown.pen->background, false};
  for (int index = indexOf(shown.cursor.row, shown.cursor.column); index < to; ++index) {
    shown.cells[index] = left;
  }
  bytes += sequence;
}

void Renderer::Drawing::moveTo(int row, int column) {
  TerminalCursor& cursor = shown.cursor;
  if (cursor.known && cursor.row == row && cursor.column == column) return;
  std::string best = cursorPosition(row, column);
  if (cursor.known && cursor.row == row) {
    considerMovesAlong(row, cursor.column, column, "", best);
  } else if (cursor.known) {
    const std::string vertical =
        row < cursor.row ? cursorStep(cursor.row - row, 'A') : cursorStep(row - cursor.row, 'B');
    considerMovesAlong(row, cursor.column, column, vertical, best);
    considerMovesAlong(row, 1, column, "\r" + vertical, best);
  }
  bytes += best;
  cursor = {true, row, column};
}

// Takes `before` followed by a move along the row from column `from` to
// column `to` for `best` where that is shorter.
void Renderer::Drawing::considerMovesAlong(int row, int from, int to, const std::string& before,
                                           std::string& best) const {
  const auto consider = [&](const std::string& move) {
    if (before.size() + move.size() < best.size()) best = before + move;
  };
  if (from == to) {
    consider("");
    return;
  }
  if (style_->columnMoves) consider(to == 1 ? "\x1b[G" : "\x1b[" + std::to_string(to) + "G");
  if (to < from) {
    consider(std::string(from - to, '\b'));
    consider(cursorStep(from - to, 'D'));
    if (to == 1) consider("\r");
    return;
  }
  consider(cursorStep(to - from, 'C'));
  // Writing again what the cells between already show moves right too.
  std::string again;
  int between = from;
  for (; between < to && before.size() + again.size() < best.size(); ++between) {
    const Cell& cell = shown.cells[indexOf(row, between)];
    if (!shown.pen || cell.colours != *shown.pen) break;
    appendCodeGlyph(again, cell.code, style_->utf8);
  }
  if (between == to) consider(again);
}

void Renderer::Drawing::setPen(const Colours& colours) {
  if (shown.pen && *shown.pen == colours) return;
  // An unknown pen starts from a reset, in the same sequence.
  std::string parameters = shown.pen ? "" : "0";
  const Colours from = shown.pen.value_or(afterReset());
  const int foreground = colours.foreground;
  const int background = colours.background;
  switch (style_->colour) {
    case TerminalStyle::ColourMode::none:
      break;
    case TerminalStyle::ColourMode::eightColours: {
      const bool wasBright = isBright(from);
      const bool bright = isBright(colours);
      if (wasBright != bright) appendParameter(parameters, bright ? "1" : "22");
      // Some terminals brighten the colour itself when bold comes: it is
      // sent again when bold goes.
      if (from.foreground == ownColour || (from.foreground & 7) != (foreground & 7) ||
          (wasBright && !bright)) {
        appendParameter(parameters, std::to_string(30 + ansiNumber[foreground & 7]));
      }
      if (from.background != background) {
        appendParameter(parameters, std::to_string(40 + ansiNumber[background]));
      }
      break;
    }
    case TerminalStyle::ColourMode::palette:
      if (from.foreground != foreground) {
        appendParameter(parameters,
                        std::to_string((foreground < 8 ? 30 : 90) + ansiNumber[foreground & 7]));
      }
      if (from.background != background) {
        appendParameter(parameters, std::to_string(40 + ansiNumber[background]));
      }
      break;
    case TerminalStyle::ColourMode::trueColour:
      if (from.foreground != foreground) appendParameter(parameters, rgbParameter(38, foreground));
      if (from.background != background) appendParameter(parameters, rgbParameter(48, background));
      break;
  }
  if (from.blink != colours.blink) appendParameter(parameters, colours.blink ? "5" : "25");
  bytes += "\x1b[" + parameters + "m";
  shown.pen = colours;
}

Renderer::Renderer(TerminalStyle style) : style_(style) {}

void Renderer::invalidate() {
  valid_ = false;
  shown_.cursor.known = false;
  shown_.pen.reset();
  cursorShown_.reset();
}

Cell Renderer::appearance(const Cell& cell) const {
  Cell shown;
  shown.code = cell.code == 0 ? ' ' : cell.code;
  if (!style_.utf8 && (shown.code < 32 || shown.code > 126)) shown.code = '?';
  shown.colours.blink = cell.colours.blink;
  if (style_.colour == TerminalStyle::ColourMode::none) {
    shown.colours.foreground = noColours.foreground;
    shown.colours.background = noColours.background;
  } else {
    shown.colours.foreground = cell.colours.foreground & 15;
    shown.colours.background = cell.colours.background & 7;
  }
  return shown;
}

std::string Renderer::render(const Screen& screen, bool cursorVisible, int rows) {
  if (rows != rows_) {
    invalidate();
    rows_ = rows;
  }
  const int cellCount = rows_ * screenColumns;
  CellArray wanted;
  int firstChanged = cellCount;
  for (int index = 0; index < cellCount; ++index) {
    wanted[index] = appearance(screen.cells[index]);
    if (firstChanged == cellCount && wanted[index] != shown_.cells[index]) firstChanged = index;
  }
  const int targetRow = screen.cursorPending ? lastScrollingRow : screen.cursorRow;
  const int targetColumn = screen.cursorPending ? screenColumns : screen.cursorColumn;

  Drawing drawing = valid_ ? drawChanges(wanted, firstChanged) : drawEverything(wanted);
  if (cursorVisible) drawing.moveTo(targetRow, targetColumn);
  std::string out;
  const bool hide = !cursorVisible || drawing.bytes.size() > longUpdateBytes;
  if (hide && cursorShown_ != false) {
    out += hideCursor;
    cursorShown_ = false;
  }
  out += drawing.bytes;
  if (cursorVisible && cursorShown_ != true) {
    out += showCursor;
    cursorShown_ = true;
  }
  shown_ = std::move(drawing.shown);
  valid_ = true;
  return out;
}

// The whole terminal erased first: whatever it showed goes, beyond the
// model's rows and columns too.
Renderer::Drawing Renderer::drawEverything(const CellArray& wanted) const {
  Drawing drawing(style_, Shown{});
  drawing.eraseBelowAndWrite(wanted, 0, rows_ * screenColumns);
  return drawing;
}

// The changed cells written, or everything from the first change erased
// and the rest written, whichever is shorter; erasing from the start of
// that row or from the top may be shorter still, through a shorter move.
Renderer::Drawing Renderer::drawChanges(const CellArray& wanted, int firstChanged) const {
  const int cellCount = rows_ * screenColumns;
  Drawing best(style_, shown_);
  best.writeRows(wanted, firstChanged, cellCount);
  if (firstChanged == cellCount || !best.erasingPaints()) return best;
  const int rowStart = firstChanged - firstChanged % screenColumns;
  const int starts[] = {firstChanged, rowStart, 0};
  for (int at = 0; at < 3; ++at) {
    if (at > 0 && starts[at] == starts[at - 1]) continue;
    // Every cell from there that is not blank is written again, after the
    // erase's three bytes: often that alone is longer than the changes.
    std::size_t written = 3;
    for (int index = starts[at]; index < cellCount && written < best.bytes.size(); ++index) {
      written += wanted[index].code != ' ';
    }
    if (written >= best.bytes.size()) continue;
    Drawing erased(style_, shown_);
    erased.eraseBelowAndWrite(wanted, starts[at], cellCount);
    if (erased.bytes.size() < best.bytes.size()) best = std::move(erased);
  }
  return best;
}

std::string tooSmallNoticeText(int rows, int columns) {
  std::string notice = tooSmallNotice + std::to_string(std::max(columns, 0)) + "x" +
                       std::to_string(std::max(rows, 0));
  // Cut to the width, so the notice stays one line and never scrolls.
  if (columns > 0 && notice.size() > static_cast<std::size_t>(columns)) notice.resize(columns);
  return notice;
}

std::string Renderer::renderTooSmallNotice(int rows, int columns) {
  invalidate();
  return std::string(hideCursor) + resetAttributes + "\x1b[H" + eraseBelow +
         tooSmallNoticeText(rows, columns);
}

}  // namespace vexlin
