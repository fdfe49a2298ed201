#include "terminal/renderer.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>

#include "base/bit_cast.h"
#include "terminal/code_page.h"
#include "terminal/control_sequences.h"
#include "terminal/cursor_moves.h"
#include "terminal/pen.h"

namespace vexlin {

namespace {

int indexOf(int row, int column) { return (row - 1) * screenColumns + (column - 1); }
int rowOf(int index) { return index / screenColumns + 1; }
int columnOf(int index) { return index % screenColumns + 1; }

std::size_t glyphLength(std::uint8_t code, bool utf8) {
  return isPrintableAscii(code) ? 1 : codeGlyph(code, utf8).size();
}

// The glyphs of `count` cells of a row, in one append.
void appendGlyphs(std::string& out, const Cell* cells, int count, bool utf8) {
  char glyphs[screenColumns * longestCodeGlyph];
  std::size_t length = 0;
  for (int at = 0; at < count; ++at) {
    const std::uint8_t code = cells[at].code;
    if (isPrintableAscii(code)) {
      glyphs[length++] = static_cast<char>(code);
    } else {
      length += codeGlyph(code, utf8).copy(glyphs + length, longestCodeGlyph);
    }
  }
  out.append(glyphs, length);
}

// A cell that erasing can leave: a blank that does not blink.
bool isErasable(const Cell& cell) { return cell.code == ' ' && !cell.colours.blink; }

using Cells = std::array<Cell, screenRows * screenColumns>;

// Cells are compared as bytes, and rows of them.
static_assert(sizeof(Cell) == 4 && std::has_unique_object_representations_v<Cell>);
bool same(const Cell& a, const Cell& b) {
  return bitCast<std::uint32_t>(a) == bitCast<std::uint32_t>(b);
}
// Whether `count` cells from `index` on are the same in two screens: their
// codes and colours compared eight at a time, without a call.
template <int count>
bool sameCells(const Screen& a, const Screen& b, int index) {
  static_assert(count % sizeof(std::uint64_t) == 0);
  const auto word = [](const Screen::Plane& plane, int at) {
    std::uint64_t eight;
    std::memcpy(&eight, &plane[at], sizeof eight);
    return eight;
  };
  std::uint64_t differing = 0;
  for (int at = index; at < index + count; at += sizeof(std::uint64_t)) {
    differing |=
        (word(a.codes, at) ^ word(b.codes, at)) | (word(a.attributes, at) ^ word(b.attributes, at));
  }
  return differing == 0;
}
bool sameColours(const Cell& a, const Cell& b) {
  constexpr std::uint32_t colours = bitCast<std::uint32_t>(Cell{0, Colours{0xFF, 0xFF, true}});
  return ((bitCast<std::uint32_t>(a) ^ bitCast<std::uint32_t>(b)) & colours) == 0;
}

// The colours most of the erasable cells in [from, to) have.
std::optional<Colours> commonBlankColours(const Cells& cells, int from, int to) {
  // Mostly they all have the same.
  int index = from;
  while (index < to && !isErasable(cells[index])) ++index;
  if (index == to) return std::nullopt;
  const Cell first = cells[index];
  while (index < to && (!isErasable(cells[index]) || same(cells[index], first))) ++index;
  if (index == to) return first.colours;
  int count[16][8] = {};
  std::optional<Colours> common;
  int most = 0;
  for (index = from; index < to; ++index) {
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

// Whether the erasable cells in [from, to) all have these colours.
bool blanksHaveColours(const Cells& cells, int from, int to, const Colours& colours) {
  const Cell blank{' ', colours};
  for (int index = from; index < to; ++index) {
    if (isErasable(cells[index]) && !same(cells[index], blank)) return false;
  }
  return true;
}

}  // namespace

// What the cells of a row from column `from` ask of a drawing that finds
// them erased: at least a byte for each cell that is not blank, and for
// each stretch of blanks between two of them the fewer of writing the
// blanks again and a move right (three bytes).
std::size_t Renderer::leastBytesOf(const ColumnSet& nonBlanks, int from) {
  std::size_t bytes = 0;
  for (int column = nonBlanks.firstFrom(from); column < screenColumns;) {
    const int runEnd = nonBlanks.firstNotFrom(column);
    bytes += static_cast<std::size_t>(runEnd - column);
    column = nonBlanks.firstFrom(runEnd);
    if (column < screenColumns) bytes += static_cast<std::size_t>(std::min(column - runEnd, 3));
  }
  return bytes;
}

// The bytes of one update being put together, with where the cursor and
// the pen are after them. Cells are drawn in reading order, so of the cells
// ahead a drawing needs to know only what the erases sent so far left in
// them; every cell behind is as wanted. A branch tries another way on from
// where a drawing stands; the shorter on the wire is kept.
class Renderer::Drawing {
 public:
  Drawing(const TerminalStyle& style, const CellArray& wanted, const RowColumns& changed,
          int cellCount, TerminalCursor cursor, std::optional<Colours> pen)
      : style_(&style), wanted_(&wanted), changed_(&changed), cellCount_(cellCount) {
    state_.cursor = cursor;
    state_.pen = pen;
  }

  // Brings the cells [from, to) to the wanted ones, row by row. A drawing
  // that finds the rows below erased gives up once it cannot take fewer
  // than `budget` bytes, by what they need at least.
  bool writeRows(int from, int to, std::size_t budget, const LeastBytesBelow& below) {
    for (int rowStart = from - (from % screenColumns); rowStart < to; rowStart += screenColumns) {
      writeRow(std::max(from, rowStart), rowStart + screenColumns);
      if (wireBytes() + below[rowStart / screenColumns + 1] >= budget) return false;
    }
    return true;
  }
  // Erases from cell `from` to the end of the terminal, in the colours most
  // of the blanks from there have (`common`), then writes the cells that
  // differ.
  bool eraseBelowAndWrite(int from, int to, std::optional<Colours> common, std::size_t budget,
                          const LeastBytesBelow& below) {
    moveTo(rowOf(from), columnOf(from));
    if (erasingPaints(*style_)) {
      Colours colours = common.value_or((*wanted_)[from].colours);
      colours.blink = false;
      setPen(colours);
    } else {
      resetPen();
    }
    erase(Erase::below);
    return writeRows(from, to, budget, below);
  }
  void moveTo(int row, int column);

  void reserve(std::size_t bytes) { bytes_.reserve(bytes); }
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
    Drawing branch(*style_, *wanted_, *changed_, cellCount_, {}, {});
    branch.state_ = state_;
    return branch;
  }
  void takeOn(const Drawing& branch) {
    bytes_ += branch.bytes_;
    lineFeeds_ += branch.lineFeeds_;
    state_ = branch.state_;
  }

  // What the terminal shows in the cells of a row ahead of the drawing: as
  // before the update, or erased alike. A row is never part one and part
  // the other, as an erase always starts where the drawing goes on.
  struct Ahead {
    bool asBefore;
    Cell erased;
    // The columns of [from, to) where the wanted cells differ from erased ones.
    ColumnSet changedIn(const Cell* wanted, int from, int to) const {
      return ColumnSet::where(from, to, [&](int column) { return !same(wanted[column], erased); });
    }
  };
  // What the row of cell `from` shows from there on.
  Ahead aheadInRow(int from) const {
    if (state_.erasedInRowFrom >= 0 && from >= state_.erasedInRowFrom &&
        rowOf(from) == rowOf(state_.erasedInRowFrom)) {
      return {false, state_.erasedInRow};
    }
    if (from >= state_.erasedBelowFrom) return {false, state_.erasedBelow};
    return {true, {}};
  }

  void resetPen() {
    bytes_ += resetAttributes;
    state_.pen = afterReset(*style_);
  }

  // One row, from `from` to its end at `to`: each changed cell written, or
  // first the row erased from the first change where that is shorter.
  void writeRow(int from, int to) {
    const int rowStart = from - from % screenColumns;
    const Cell* wanted = &(*wanted_)[rowStart];
    const Ahead ahead = aheadInRow(from);
    const int end = to - rowStart;
    const ColumnSet changed = ahead.asBefore ? (*changed_)[rowStart / screenColumns]
                                             : ahead.changedIn(wanted, from - rowStart, end);
    const int first = changed.firstFrom(from - rowStart);
    if (first == screenColumns) return;
    // An erase takes three bytes, and a colour change often more: it pays
    // only for several blanks to write.
    int changedBlanks = 0;
    for (int column = first; erasingPaints(*style_) && column < end && changedBlanks < 4;
         column = changed.firstFrom(column + 1)) {
      changedBlanks += isErasable(wanted[column]);
    }
    from = rowStart + first;
    const std::optional<Colours> blank =
        changedBlanks >= 4 ? commonBlankColours(*wanted_, from, to) : std::nullopt;
    if (!blank) {
      writeCells(rowStart, first, end, changed);
      return;
    }
    Drawing erased = branch();
    erased.moveTo(rowOf(from), columnOf(from));
    erased.setPen(*blank);
    erased.erase(Erase::toEndOfRow);
    const Ahead erasedAhead{false, erased.state_.erasedInRow};
    erased.writeCells(rowStart, first, end, erasedAhead.changedIn(wanted, first, end));
    Drawing written = branch();
    written.writeCells(rowStart, first, end, changed);
    takeOn(erased.wireBytes() < written.wireBytes() ? erased : written);
  }
  // The columns `changed` of [from, end) in the row from `rowStart`, in
  // runs of one colour.
  void writeCells(int rowStart, int from, int end, const ColumnSet& changed) {
    const Cell* wanted = &(*wanted_)[rowStart];
    for (int column = changed.firstFrom(from); column < end;) {
      int runEnd = column + 1;
      while (runEnd < end && changed.has(runEnd) &&
             wanted[runEnd].colours == wanted[column].colours) {
        ++runEnd;
      }
      write(rowStart + column, runEnd - column);
      column = changed.firstFrom(runEnd);
    }
  }
  // Writes `count` cells of one colour from cell `from` on, within a row.
  void write(int from, int count);
  enum class Erase { toEndOfRow, below };
  // Sends an erase (to the end of the row or of the terminal) at the cursor.
  void erase(Erase what);
  // How the cursor gets to a place: the full position, or, before a move
  // along the row, nothing (in the row already), a vertical step (after a
  // carriage return), or line feeds.
  enum class Before { fullPosition, sameRow, step, returnAndStep, lineFeeds };
  struct Along {
    enum class Way { none, stay, column, backspaces, left, carriageReturn, right, again };
    Way way;
    std::size_t length;
  };
  Along bestAlong(int row, int from, int to, std::size_t budget) const;
  void appendAlong(const Along& along, int row, int from, int to);
  void setPen(const Colours& colours);

  const TerminalStyle* style_;
  const CellArray* wanted_;
  // The columns of each row where the wanted cells differ from the cells
  // before the update.
  const RowColumns* changed_;
  int cellCount_;
  State state_;
  std::string bytes_;
  std::size_t lineFeeds_ = 0;
};

void Renderer::Drawing::write(int from, int count) {
  TerminalCursor& cursor = state_.cursor;
  if (cursor.known || cursor.printsAt != from) moveTo(rowOf(from), columnOf(from));
  setPen((*wanted_)[from].colours);
  appendGlyphs(bytes_, &(*wanted_)[from], count, style_->utf8);
  const int last = from + count - 1;
  state_.lastWritten = last;
  if (columnOf(last) < screenColumns) {
    cursor = {true, rowOf(last), columnOf(last) + 1, -1};
    return;
  }
  // After column 80 the terminal waits to wrap; where it stands then
  // differs between terminals, so the next move is explicit. Printing goes
  // on at the next row where the terminal wraps there.
  const bool wraps = style_->wrapsAfterColumn80 && last + 1 < cellCount_;
  cursor = {false, 1, 1, wraps ? last + 1 : -1};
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
  // The first shortest of the ways, in this order: the full position, a
  // move along the row, or a vertical step first (after a carriage return,
  // or as line feeds) and then one along.
  Before before = Before::fullPosition;
  Along along{Along::Way::stay, 0};
  std::size_t best = cursorPositionLength(row, column);
  const auto consider = [&](Before way, std::size_t length, int from) {
    if (length >= best) return;
    const Along rest = bestAlong(row, from, column, best - length);
    if (length + rest.length < best) {
      before = way;
      along = rest;
      best = length + rest.length;
    }
  };
  const int rows = std::abs(row - cursor.row);
  if (cursor.known && rows == 0) {
    consider(Before::sameRow, 0, cursor.column);
  } else if (cursor.known) {
    consider(Before::step, stepLength(rows), cursor.column);
    consider(Before::returnAndStep, 1 + stepLength(rows), 1);
    if (style_->lineFeedStartsRow && row > cursor.row) {
      consider(Before::lineFeeds, 2 * static_cast<std::size_t>(rows), 1);
    }
  }
  const char vertical = row < cursor.row ? 'A' : 'B';
  switch (before) {
    case Before::fullPosition:
      appendCursorPosition(bytes_, row, column);
      break;
    case Before::sameRow:
      break;
    case Before::step:
      appendCursorStep(bytes_, rows, vertical);
      break;
    case Before::returnAndStep:
      bytes_ += '\r';
      appendCursorStep(bytes_, rows, vertical);
      break;
    case Before::lineFeeds:
      bytes_.append(static_cast<std::size_t>(rows), '\n');
      lineFeeds_ += static_cast<std::size_t>(rows);
      break;
  }
  if (before != Before::fullPosition) {
    const int from = before == Before::step || before == Before::sameRow ? cursor.column : 1;
    appendAlong(along, row, from, column);
  }
  state_.cursor = {true, row, column, -1};
}

// The shortest move along the row from column `from` to `to`, the first of
// the shortest in the order tried; one of `budget` bytes or more is of no
// use.
Renderer::Drawing::Along Renderer::Drawing::bestAlong(int row, int from, int to,
                                                      std::size_t budget) const {
  Along best{Along::Way::none, budget};
  const auto consider = [&](Along::Way way, std::size_t length) {
    if (length < best.length) best = {way, length};
  };
  if (from == to) return {Along::Way::stay, 0};
  if (style_->columnMoves) consider(Along::Way::column, columnMoveLength(to));
  if (to < from) {
    consider(Along::Way::backspaces, static_cast<std::size_t>(from - to));
    consider(Along::Way::left, stepLength(from - to));
    if (to == 1) consider(Along::Way::carriageReturn, 1);
    return best;
  }
  consider(Along::Way::right, stepLength(to - from));
  // Writing again what the cells between show moves right too: they are
  // behind the drawing, or ahead of it and left as they are, so as wanted.
  if (!state_.pen || static_cast<std::size_t>(to - from) >= best.length) return best;
  const Cell pen{' ', *state_.pen};
  std::size_t again = 0;
  for (int between = from; between < to; ++between) {
    const Cell& cell = (*wanted_)[indexOf(row, between)];
    if (!sameColours(cell, pen)) return best;
    again += glyphLength(cell.code, style_->utf8);
    if (again >= best.length) return best;
  }
  consider(Along::Way::again, again);
  return best;
}

void Renderer::Drawing::appendAlong(const Along& along, int row, int from, int to) {
  switch (along.way) {
    case Along::Way::none:
    case Along::Way::stay:
      break;
    case Along::Way::column:
      appendColumnMove(bytes_, to);
      break;
    case Along::Way::backspaces:
      bytes_.append(static_cast<std::size_t>(from - to), '\b');
      break;
    case Along::Way::left:
      appendCursorStep(bytes_, from - to, 'D');
      break;
    case Along::Way::carriageReturn:
      bytes_ += '\r';
      break;
    case Along::Way::right:
      appendCursorStep(bytes_, to - from, 'C');
      break;
    case Along::Way::again:
      appendGlyphs(bytes_, &(*wanted_)[indexOf(row, from)], to - from, style_->utf8);
      break;
  }
}

void Renderer::Drawing::setPen(const Colours& colours) {
  if (state_.pen && *state_.pen == colours) return;
  appendPenChange(bytes_, *style_, state_.pen, colours);
  state_.pen = colours;
}

Renderer::Renderer(TerminalStyle style) : style_(style) {}

void Renderer::invalidate() {
  valid_ = false;
  cursor_ = {};
  pen_.reset();
  cursorShown_.reset();
}

int Renderer::takeChangedRows(const Screen& screen, const RowSet& changedRows) {
  const int drawnCells = rows_ * screenColumns;
  int firstChanged = drawnCells;
  changed_.fill(ColumnSet{});
  for (int rowStart = 0; rowStart < drawnCells; rowStart += screenColumns) {
    if (valid_ && (!changedRows.test(static_cast<std::size_t>(rowStart / screenColumns)) ||
                   sameCells<screenColumns>(screen, lastScreen_, rowStart))) {
      continue;
    }
    // Only the cells that changed are taken again, looked at eight by eight,
    // then one by one. Cells are bytes, whose stores may reach anything: the
    // sets of the row are worked on here, out of their reach.
    ColumnSet nonBlanks = nonBlanks_[rowStart / screenColumns];
    ColumnSet changed;
    constexpr int block = 8;
    static_assert(screenColumns % block == 0);
    for (int blockStart = 0; blockStart < screenColumns; blockStart += block) {
      if (valid_ && sameCells<block>(screen, lastScreen_, rowStart + blockStart)) continue;
      for (int column = blockStart; column < blockStart + block; ++column) {
        const int index = rowStart + column;
        const Cell cell = screen.cell(index);
        if (valid_ && cell == lastScreen_.cell(index)) continue;
        lastScreen_.setCell(index, cell);
        const Cell wanted = cellAsShown(cell, style_);
        changed.set(column, !same(wanted, wanted_[index]));
        nonBlanks.set(column, wanted.code != ' ');
        wanted_[index] = wanted;
      }
    }
    nonBlanks_[rowStart / screenColumns] = nonBlanks;
    changed_[rowStart / screenColumns] = changed;
    leastBytes_[rowStart / screenColumns] = leastBytesOf(nonBlanks, 0);
    const int first = changed.firstFrom(0);
    if (first < screenColumns) firstChanged = std::min(firstChanged, rowStart + first);
  }
  return firstChanged;
}

std::string Renderer::render(const Screen& screen, bool cursorVisible, int rows,
                             const RowSet& changedRows) {
  if (rows != rows_) {
    invalidate();
    rows_ = rows;
  }
  const int firstChanged = takeChangedRows(screen, changedRows);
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
  cursor_ = drawing.cursor();
  pen_ = drawing.pen();
  valid_ = true;
  return out;
}

// The whole terminal erased first: whatever it showed goes, beyond the
// model's rows and columns too.
Renderer::Drawing Renderer::drawEverything() const {
  const int cellCount = rows_ * screenColumns;
  Drawing drawing(style_, wanted_, changed_, cellCount, TerminalCursor{}, std::nullopt);
  drawing.eraseBelowAndWrite(0, cellCount, commonBlankColours(wanted_, 0, cellCount),
                             std::numeric_limits<std::size_t>::max(), leastBytesBelow());
  return drawing;
}

Renderer::LeastBytesBelow Renderer::leastBytesBelow() const {
  // The cursor gets down to a row's first cell that is not blank by a move
  // to another row, two bytes on the wire at least, or by writing every
  // cell before it in the row, after a wrap.
  constexpr int rowChange = 2;
  LeastBytesBelow below{};
  for (int row = rows_ - 1; row >= 0; --row) {
    const int first = nonBlanks_[row].firstFrom(0);
    const int toFirst = first == screenColumns ? 0 : std::min(first, rowChange);
    below[row] = below[row + 1] + leastBytes_[row] + static_cast<std::size_t>(toFirst);
  }
  return below;
}

// The changed cells written, or everything from the first change erased
// and the rest written, whichever is shorter; erasing from the start of
// that row or from the top may be shorter still, through a shorter move.
Renderer::Drawing Renderer::drawChanges(int firstChanged) const {
  const int cellCount = rows_ * screenColumns;
  const LeastBytesBelow below = leastBytesBelow();
  Drawing best(style_, wanted_, changed_, cellCount, cursor_, pen_);
  // Room for most updates, so that the bytes are not moved as they grow.
  best.reserve(512);
  best.writeRows(firstChanged, cellCount, std::numeric_limits<std::size_t>::max(), below);
  if (firstChanged == cellCount || !erasingPaints(style_)) return best;
  const int rowStart = firstChanged - firstChanged % screenColumns;
  const int starts[] = {firstChanged, rowStart, 0};
  // The colours of the blanks from the last start tried on: from an earlier
  // start they stay where the cells before have blanks only in them.
  int coloursFrom = cellCount;
  std::optional<Colours> colours;
  const auto blankColoursFrom = [&](int from) {
    if (!colours || !blanksHaveColours(wanted_, from, coloursFrom, *colours)) {
      colours = commonBlankColours(wanted_, from, cellCount);
    }
    coloursFrom = from;
    return colours;
  };
  for (int at = 0; at < 3; ++at) {
    if (at > 0 && starts[at] == starts[at - 1]) continue;
    // Every cell from there that is not blank is written again, after the
    // erase's three bytes: often that alone is longer than the changes.
    const int row = starts[at] / screenColumns;
    const std::size_t least =
        3 + leastBytesOf(nonBlanks_[row], starts[at] % screenColumns) + below[row + 1];
    if (least >= best.wireBytes()) continue;
    Drawing erased(style_, wanted_, changed_, cellCount, cursor_, pen_);
    erased.moveTo(rowOf(starts[at]), columnOf(starts[at]));
    if (erased.wireBytes() + least >= best.wireBytes()) continue;
    if (erased.eraseBelowAndWrite(starts[at], cellCount, blankColoursFrom(starts[at]),
                                  best.wireBytes(), below)) {
      best = std::move(erased);
    }
  }
  return best;
}

}  // namespace vexlin
