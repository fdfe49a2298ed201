#include "terminal/renderer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <utility>

#include "terminal/code_page.h"

namespace vexlin {

namespace {

constexpr const char* hideCursor = "\x1b[?25l";
constexpr const char* showCursor = "\x1b[?25h";
constexpr const char* resetAttributes = "\x1b[m";
constexpr const char* eraseToEndOfRow = "\x1b[K";
constexpr const char* eraseBelow = "\x1b[J";
constexpr const char* tooSmallNotice = "vexlin needs a terminal of at least 80x25; this one is ";

// The text palette counts blue as 1 and red as 4; ANSI colour numbers the other way round.
constexpr int ansiNumber[8] = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr std::uint32_t textColourRgb[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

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

// Rows of cells are compared as bytes.
static_assert(sizeof(Cell) == 4 && std::has_unique_object_representations_v<Cell>);

bool erasingPaints(const TerminalStyle& style) {
  return style.eraseTakesBackground || style.colour == TerminalStyle::ColourMode::none;
}

Colours afterReset(const TerminalStyle& style) {
  return style.colour == TerminalStyle::ColourMode::none ? noColours : terminalOwnColours;
}

// What the bytes take on the wire, where a line feed goes out as CR LF.
std::size_t wireLength(std::string_view bytes, const TerminalStyle& style) {
  if (!style.lineFeedStartsRow) return bytes.size();
  return bytes.size() + static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
}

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

// The bytes of one update being put together, with where the cursor and
// the pen are after them. Cells are drawn in reading order, so of the cells
// ahead a drawing needs to know only what the erases sent so far left in
// them; every cell behind is as wanted. A branch tries another way on from
// where a drawing stands; the shorter on the wire is kept.
class Renderer::Drawing {
 public:
  Drawing(const TerminalStyle& style, const CellArray& before, const CellArray& wanted,
          int cellCount, TerminalCursor cursor, std::optional<Colours> pen)
      : style_(&style), before_(&before), wanted_(&wanted), cellCount_(cellCount) {
    state_.cursor = cursor;
    state_.pen = pen;
  }

  // Brings the cells [from, to) to the wanted ones, row by row.
  void writeRows(int from, int to) {
    for (int rowStart = from - (from % screenColumns); rowStart < to; rowStart += screenColumns) {
      writeRow(std::max(from, rowStart), rowStart + screenColumns);
    }
  }
  // Erases from cell `from` to the end of the terminal, in the colours most
  // of the blanks from there have, then writes the cells that differ.
  void eraseBelowAndWrite(int from, int to) {
    moveTo(rowOf(from), columnOf(from));
    if (erasingPaints(*style_)) {
      Colours colours = commonBlankColours(*wanted_, from, to).value_or((*wanted_)[from].colours);
      colours.blink = false;
      setPen(colours);
    } else {
      resetPen();
    }
    erase(Erase::below);
    writeRows(from, to);
  }
  void moveTo(int row, int column);

  const std::string& bytes() const { return bytes_; }
  std::size_t wireBytes() const { return bytes_.size() + lineFeeds_; }
  TerminalCursor cursor() const { return state_.cursor; }
  std::optional<Colours> pen() const { return state_.pen; }
  // The last cell written, in reading order; -1 for none.
  int lastWritten() const { return state_.lastWritten; }

 private:
  struct State {
    TerminalCursor cursor;
    std::optional<Colours> pen;
    // What the last erase to the end of the terminal left from a cell on,
    // and the last erase to the end of a row after it.
    int erasedBelowFrom = screenRows * screenColumns;
    Cell erasedBelow;
    int erasedInRowFrom = -1;
    Cell erasedInRow;
    int lastWritten = -1;
  };

  Drawing branch() const {
    Drawing branch(*style_, *before_, *wanted_, cellCount_, {}, {});
    branch.state_ = state_;
    return branch;
  }
  void takeOn(const Drawing& branch) {
    bytes_ += branch.bytes_;
    lineFeeds_ += branch.lineFeeds_;
    state_ = branch.state_;
  }

  // What the terminal shows at a cell ahead.
  const Cell& shownAhead(int index) const {
    if (state_.erasedInRowFrom >= 0 && index >= state_.erasedInRowFrom &&
        rowOf(index) == rowOf(state_.erasedInRowFrom)) {
      return state_.erasedInRow;
    }
    return index >= state_.erasedBelowFrom ? state_.erasedBelow : (*before_)[index];
  }
  bool differs(int index) const { return (*wanted_)[index] != shownAhead(index); }

  void resetPen() {
    bytes_ += resetAttributes;
    state_.pen = afterReset(*style_);
  }

  // One row, from `from` to its end at `to`: each changed cell written, or
  // first the row erased from the first change where that is shorter.
  void writeRow(int from, int to) {
    while (from < to && !differs(from)) ++from;
    if (from == to) return;
    // An erase takes three bytes, and a colour change often more: it pays
    // only for several blanks to write.
    int changedBlanks = 0;
    for (int index = from; erasingPaints(*style_) && index < to; ++index) {
      changedBlanks += isErasable((*wanted_)[index]) && differs(index);
    }
    const std::optional<Colours> blank =
        changedBlanks >= 4 ? commonBlankColours(*wanted_, from, to) : std::nullopt;
    if (!blank) {
      writeCells(from, to);
      return;
    }
    Drawing erased = branch();
    erased.moveTo(rowOf(from), columnOf(from));
    erased.setPen(*blank);
    erased.erase(Erase::toEndOfRow);
    erased.writeCells(from, to);
    Drawing written = branch();
    written.writeCells(from, to);
    takeOn(erased.wireBytes() < written.wireBytes() ? erased : written);
  }
  void writeCells(int from, int to) {
    for (int index = from; index < to; ++index) {
      if (differs(index)) write(index);
    }
  }
  void write(int index);
  enum class Erase { toEndOfRow, below };
  // Sends an erase (to the end of the row or of the terminal) at the cursor.
  void erase(Erase what);
  void append(std::string_view bytes) {
    bytes_ += bytes;
    lineFeeds_ += wireLength(bytes, *style_) - bytes.size();
  }
  void considerMovesAlong(int row, int from, int to, const std::string& before,
                          std::string& best) const;
  void setPen(const Colours& colours);
  std::string penParameters(const Colours& from, const Colours& to) const;

  const TerminalStyle* style_;
  const CellArray* before_;
  const CellArray* wanted_;
  int cellCount_;
  State state_;
  std::string bytes_;
  std::size_t lineFeeds_ = 0;
};

void Renderer::Drawing::write(int index) {
  const Cell& cell = (*wanted_)[index];
  TerminalCursor& cursor = state_.cursor;
  if (cursor.known || cursor.printsAt != index) moveTo(rowOf(index), columnOf(index));
  setPen(cell.colours);
  appendCodeGlyph(bytes_, cell.code, style_->utf8);
  state_.lastWritten = index;
  if (columnOf(index) < screenColumns) {
    cursor = {true, rowOf(index), columnOf(index) + 1, -1};
    return;
  }
  // After column 80 the terminal waits to wrap; where it stands then
  // differs between terminals, so the next move is explicit. Printing goes
  // on at the next row where the terminal wraps there.
  const bool wraps = style_->wrapsAfterColumn80 && index + 1 < cellCount_;
  cursor = {false, 1, 1, wraps ? index + 1 : -1};
}

void Renderer::Drawing::erase(Erase what) {
  Cell left{' ', terminalOwnColours};
  if (erasingPaints(*style_)) {
    left.colours = Colours{state_.pen->foreground, state_.pen->background, false};
  }
  const int from = indexOf(state_.cursor.row, state_.cursor.column);
  if (what == Erase::below) {
    state_.erasedBelowFrom = from;
    state_.erasedBelow = left;
    state_.erasedInRowFrom = -1;
    bytes_ += eraseBelow;
  } else {
    state_.erasedInRowFrom = from;
    state_.erasedInRow = left;
    bytes_ += eraseToEndOfRow;
  }
}

void Renderer::Drawing::moveTo(int row, int column) {
  const TerminalCursor& cursor = state_.cursor;
  if (cursor.known && cursor.row == row && cursor.column == column) return;
  std::string best = cursorPosition(row, column);
  if (cursor.known && cursor.row == row) {
    considerMovesAlong(row, cursor.column, column, "", best);
  } else if (cursor.known) {
    const std::string vertical =
        row < cursor.row ? cursorStep(cursor.row - row, 'A') : cursorStep(row - cursor.row, 'B');
    considerMovesAlong(row, cursor.column, column, vertical, best);
    considerMovesAlong(row, 1, column, "\r" + vertical, best);
    if (style_->lineFeedStartsRow && row > cursor.row) {
      considerMovesAlong(row, 1, column, std::string(row - cursor.row, '\n'), best);
    }
  }
  append(best);
  state_.cursor = {true, row, column, -1};
}

// Takes `before` followed by a move along the row from column `from` to
// column `to` for `best` where that is shorter on the wire.
void Renderer::Drawing::considerMovesAlong(int row, int from, int to, const std::string& before,
                                           std::string& best) const {
  const std::size_t beforeLength = wireLength(before, *style_);
  std::size_t bestLength = wireLength(best, *style_);
  const auto consider = [&](const std::string& move) {
    if (beforeLength + move.size() < bestLength) {
      best = before + move;
      bestLength = beforeLength + move.size();
    }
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
  // Writing again what the cells between show moves right too: they are
  // behind the drawing, or ahead of it and left as they are, so as wanted.
  std::string again;
  int between = from;
  for (; between < to && beforeLength + again.size() < bestLength; ++between) {
    const Cell& cell = (*wanted_)[indexOf(row, between)];
    if (!state_.pen || cell.colours != *state_.pen) break;
    appendCodeGlyph(again, cell.code, style_->utf8);
  }
  if (between == to) consider(again);
}

// The parameters that change each attribute `to` has and `from` lacks.
std::string Renderer::Drawing::penParameters(const Colours& from, const Colours& to) const {
  std::string parameters;
  const int foreground = to.foreground;
  const int background = to.background;
  switch (style_->colour) {
    case TerminalStyle::ColourMode::none:
      break;
    case TerminalStyle::ColourMode::eightColours: {
      const bool wasBright = isBright(from);
      const bool bright = isBright(to);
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
  if (from.blink != to.blink) appendParameter(parameters, to.blink ? "5" : "25");
  return parameters;
}

// The changes alone, or a reset and what it does not give, whichever is
// shorter; an unknown pen always starts from a reset, in the same sequence.
void Renderer::Drawing::setPen(const Colours& colours) {
  if (state_.pen && *state_.pen == colours) return;
  const std::string afterResetParameters = penParameters(afterReset(*style_), colours);
  std::string parameters =
      afterResetParameters.empty() ? std::string() : "0;" + afterResetParameters;
  if (state_.pen) {
    std::string changes = penParameters(*state_.pen, colours);
    if (changes.size() <= parameters.size()) parameters = std::move(changes);
  }
  bytes_ += "\x1b[" + parameters + "m";
  state_.pen = colours;
}

Renderer::Renderer(TerminalStyle style) : style_(style) {}

void Renderer::invalidate() {
  valid_ = false;
  cursor_ = {};
  pen_.reset();
  cursorShown_.reset();
}

Cell cellAsShown(const Cell& cell, const TerminalStyle& style) {
  Cell shown;
  shown.code = cell.code == 0 ? ' ' : cell.code;
  if (!style.utf8 && (shown.code < 32 || shown.code > 126)) shown.code = '?';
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

int Renderer::takeChangedRows(const Screen& screen) {
  const int cellCount = rows_ * screenColumns;
  constexpr std::size_t rowBytes = screenColumns * sizeof(Cell);
  int firstChanged = cellCount;
  for (int rowStart = 0; rowStart < cellCount; rowStart += screenColumns) {
    const Cell* row = &screen.cells[rowStart];
    if (valid_ && std::memcmp(row, &lastScreen_[rowStart], rowBytes) == 0) continue;
    std::memcpy(&lastScreen_[rowStart], row, rowBytes);
    for (int index = rowStart; index < rowStart + screenColumns; ++index) {
      wanted_[index] = cellAsShown(screen.cells[index], style_);
      if (firstChanged == cellCount && wanted_[index] != shown_[index]) firstChanged = index;
    }
  }
  return firstChanged;
}

std::string Renderer::render(const Screen& screen, bool cursorVisible, int rows) {
  if (rows != rows_) {
    invalidate();
    rows_ = rows;
  }
  const int firstChanged = takeChangedRows(screen);
  const int targetRow = screen.cursorPending ? lastScrollingRow : screen.cursorRow;
  const int targetColumn = screen.cursorPending ? screenColumns : screen.cursorColumn;

  Drawing drawing = valid_ ? drawChanges(firstChanged) : drawEverything();
  if (cursorVisible) drawing.moveTo(targetRow, targetColumn);
  // Drawing ahead of the cursor's place is seen as the cursor going along
  // with the text, as in typing; seen going back over what was written,
  // the cursor would wander about, so it is hidden meanwhile.
  const bool wanders = drawing.lastWritten() > indexOf(targetRow, targetColumn);
  std::string out;
  if ((!cursorVisible || wanders) && cursorShown_ != false) {
    out += hideCursor;
    cursorShown_ = false;
  }
  out += drawing.bytes();
  if (cursorVisible && cursorShown_ != true) {
    out += showCursor;
    cursorShown_ = true;
  }
  const int cellCount = rows_ * screenColumns;
  std::copy(wanted_.begin() + firstChanged, wanted_.begin() + cellCount,
            shown_.begin() + firstChanged);
  cursor_ = drawing.cursor();
  pen_ = drawing.pen();
  valid_ = true;
  return out;
}

// The whole terminal erased first: whatever it showed goes, beyond the
// model's rows and columns too.
Renderer::Drawing Renderer::drawEverything() const {
  const int cellCount = rows_ * screenColumns;
  Drawing drawing(style_, shown_, wanted_, cellCount, TerminalCursor{}, std::nullopt);
  drawing.eraseBelowAndWrite(0, cellCount);
  return drawing;
}

// The changed cells written, or everything from the first change erased
// and the rest written, whichever is shorter; erasing from the start of
// that row or from the top may be shorter still, through a shorter move.
Renderer::Drawing Renderer::drawChanges(int firstChanged) const {
  const int cellCount = rows_ * screenColumns;
  Drawing best(style_, shown_, wanted_, cellCount, cursor_, pen_);
  best.writeRows(firstChanged, cellCount);
  if (firstChanged == cellCount || !erasingPaints(style_)) return best;
  const int rowStart = firstChanged - firstChanged % screenColumns;
  const int starts[] = {firstChanged, rowStart, 0};
  for (int at = 0; at < 3; ++at) {
    if (at > 0 && starts[at] == starts[at - 1]) continue;
    // Every cell from there that is not blank is written again, after the
    // erase's three bytes: often that alone is longer than the changes.
    std::size_t written = 3;
    for (int index = starts[at]; index < cellCount && written < best.wireBytes(); ++index) {
      written += wanted_[index].code != ' ';
    }
    if (written >= best.wireBytes()) continue;
    Drawing erased(style_, shown_, wanted_, cellCount, cursor_, pen_);
    erased.eraseBelowAndWrite(starts[at], cellCount);
    if (erased.wireBytes() < best.wireBytes()) best = std::move(erased);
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
