#include "screen_floor.h"

#include <algorithm>
#include <compare>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <map>
#include <string>
#include <utility>

#include "terminal/code_page.h"

namespace vexlin::bench {

namespace {

using ColourMode = TerminalStyle::ColourMode;

constexpr int cellCount = screenRows * screenColumns;
constexpr std::size_t showOrHide = 6;  // ESC [ ? 2 5 h or l
// The terminal's own colours, after a reset: no colour of the text palette.
constexpr std::uint8_t ownColour = 0xFF;
// A cursor whose place is not known.
constexpr int nowhere = -1;

int rowOf(int index) { return index / screenColumns + 1; }
int columnOf(int index) { return index % screenColumns + 1; }
std::size_t digits(int number) { return number >= 100 ? 3 : number >= 10 ? 2 : 1; }

Colours afterReset(ColourMode mode) {
  return mode == ColourMode::none ? Colours{7, 0, false} : Colours{ownColour, ownColour, false};
}

bool isBright(const Colours& colours) {
  return colours.foreground != ownColour && colours.foreground >= 8;
}

// The characters of the SGR parameters, separators included, that take the
// pen from `from` to `to`; a terminal of eight colours shows the bright
// foregrounds as bold, and needs the colour again when bold goes.
std::size_t parameterLength(const Colours& from, const Colours& to, ColourMode mode) {
  std::size_t length = 0;
  int count = 0;
  const auto add = [&](std::size_t characters) {
    length += characters;
    ++count;
  };
  switch (mode) {
    case ColourMode::none:
      break;
    case ColourMode::eightColours:
      if (isBright(from) != isBright(to)) add(isBright(to) ? 1 : 2);
      if (from.foreground == ownColour || (from.foreground & 7) != (to.foreground & 7) ||
          (isBright(from) && !isBright(to))) {
        add(2);
      }
      if (from.background != to.background) add(2);
      break;
    case ColourMode::palette:
    case ColourMode::trueColour:
      if (from.foreground != to.foreground) add(2);
      if (from.background != to.background) add(2);
      break;
  }
  if (from.blink != to.blink) add(to.blink ? 1 : 2);
  return length + (count > 1 ? count - 1 : 0);
}

// The shortest SGR from the pen (unknown when none) to `to`: the
// attributes that change, or a reset and every attribute a reset lacks.
std::size_t colourChange(const std::optional<Colours>& from, const Colours& to, ColourMode mode) {
  if (from && *from == to) return 0;
  const Colours reset = afterReset(mode);
  std::size_t best = to == reset ? 3 : 5 + parameterLength(reset, to, mode);
  if (from) best = std::min(best, 3 + parameterLength(*from, to, mode));
  return best;
}

// Pens, erased colours and their absence as one number each, for the search's keys.
using ColourKey = std::uint32_t;
constexpr ColourKey noColour = std::numeric_limits<ColourKey>::max();
ColourKey keyOf(const Colours& colours) {
  return colours.foreground | (colours.background << 8) | (colours.blink ? 1u << 16 : 0);
}
Colours coloursOf(ColourKey key) {
  return Colours{static_cast<std::uint8_t>(key & 0xFF),
                 static_cast<std::uint8_t>((key >> 8) & 0xFF), (key >> 16) != 0};
}

// Where the cursor stands at a cell: on it; past column 80 of the row
// before, where printing goes on at this cell; or anywhere.
enum class Place : std::uint8_t { on, wrapPending, unknown };

// One state of the search at a cell: the pen, what an erase made of the
// cells from here (to the end of the screen, and a later one to the end of
// this row) and where the cursor is.
struct State {
  ColourKey pen = noColour;
  ColourKey erasedBelow = noColour;
  ColourKey erasedInRow = noColour;
  Place place = Place::unknown;
  friend auto operator<=>(const State&, const State&) = default;
};

class Search {
 public:
  Search(const TerminalStyle& style, std::vector<Cell> before, std::vector<Cell> wanted, int target,
         bool cursorVisible)
      : style_(style),
        before_(std::move(before)),
        wanted_(std::move(wanted)),
        target_(target),
        cursorVisible_(cursorVisible),
        states_(cellCount + 1) {
    for (const Cell& cell : wanted_) {
      glyphBytes_.push_back(codeGlyph(cell.code, style_.utf8).size());
    }
    const bool erasingPaints = style_.eraseTakesBackground || style_.colour == ColourMode::none;
    for (const Cell& cell : wanted_) {
      if (!erasingPaints || cell.code != ' ' || cell.colours.blink) continue;
      if (std::find(erasePens_.begin(), erasePens_.end(), cell.colours) == erasePens_.end()) {
        erasePens_.push_back(cell.colours);
      }
    }
  }

  struct End {
    std::size_t bytes = std::numeric_limits<std::size_t>::max();
    std::optional<Colours> pen;
    int cursor = nowhere;
  };

  // From a terminal whose cells are known, with the cursor where it is.
  End fromShown(std::optional<Colours> pen, int cursor) {
    const State start{pen ? keyOf(*pen) : noColour, noColour, noColour,
                      cursor != nowhere ? Place::on : Place::unknown};
    if (cursor != nowhere && cursor <= nextWrong(0, start)) add(cursor, start, 0);
    jumps(std::max(cursor, 0), start, 0, 0);
    return run();
  }

  // From a terminal that may show anything: everything is erased first,
  // with ESC [ 2 J from wherever the cursor is, or from the top-left corner.
  End fromUnknown(std::optional<Colours> pen, int cursor) {
    const bool erasingPaints = style_.eraseTakesBackground || style_.colour == ColourMode::none;
    std::vector<Colours> pens = erasingPaints ? erasePens_ : std::vector<Colours>{};
    if (pens.empty()) pens.push_back(afterReset(style_.colour));
    for (const Colours& erasePen : pens) {
      const ColourKey key = keyOf(erasePen);
      // Without bce erased cells take the terminal's own colours, which no cell has.
      const ColourKey erased = erasingPaints ? key : keyOf({ownColour, ownColour, false});
      const std::size_t colour = colourChange(pen, erasePen, style_.colour);
      add(0, State{key, erased, noColour, Place::unknown}, colour + 4);
      add(0, State{key, erased, noColour, Place::on}, colour + moveTo(cursor, 0) + 3);
    }
    return run();
  }

 private:
  End run() {
    for (int index = 0; index < cellCount; ++index) {
      std::map<State, std::size_t>& here = states_[index];
      // The cursor placed here from anywhere.
      for (const auto& [state, bytes] : std::vector(here.begin(), here.end())) {
        if (state.place == Place::on) continue;
        State placed = state;
        placed.place = Place::on;
        add(index, placed, bytes + moveTo(nowhere, index));
      }
      for (const auto& [state, bytes] : std::vector(here.begin(), here.end())) {
        if (state.place != Place::on) continue;
        for (const Colours& pen : erasePens_) {
          const std::size_t erase = bytes + colourChange(penOf(state), pen, style_.colour) + 3;
          add(index, State{keyOf(pen), state.erasedBelow, keyOf(pen), Place::on}, erase);
          add(index, State{keyOf(pen), keyOf(pen), noColour, Place::on}, erase);
        }
      }
      for (const auto& [state, bytes] : here) {
        if (state.place != Place::unknown) print(index, state, bytes);
        jumps(index, state, index, bytes);
      }
    }
    for (const auto& [state, bytes] : states_[cellCount]) finish(cellCount, state, bytes);
    return end_;
  }

  std::optional<Colours> penOf(const State& state) const {
    if (state.pen == noColour) return std::nullopt;
    return coloursOf(state.pen);
  }

  void add(int index, const State& state, std::size_t bytes) {
    const auto [at, added] = states_[index].try_emplace(state, bytes);
    if (!added) at->second = std::min(at->second, bytes);
  }

  bool isRight(int index, const State& state, int rowOfErase) const {
    const Cell& wanted = wanted_[index];
    const auto erasedTo = [&](ColourKey key) {
      const Colours colours = coloursOf(key);
      return wanted == Cell{' ', Colours{colours.foreground, colours.background, false}};
    };
    if (state.erasedInRow != noColour && rowOf(index) == rowOfErase) {
      return erasedTo(state.erasedInRow);
    }
    if (state.erasedBelow != noColour) return erasedTo(state.erasedBelow);
    return before_[index] == wanted;
  }

  int nextWrong(int from, const State& state) const {
    int index = from;
    while (index < cellCount && isRight(index, state, rowOf(from))) ++index;
    return index;
  }

  void print(int index, const State& state, std::size_t bytes) {
    const Cell& cell = wanted_[index];
    const bool rowEnds = columnOf(index) == screenColumns;
    State next = state;
    next.pen = keyOf(cell.colours);
    if (rowEnds) next.erasedInRow = noColour;
    next.place = !rowEnds                                                 ? Place::on
                 : style_.wrapsAfterColumn80 && rowOf(index) < screenRows ? Place::wrapPending
                                                                          : Place::unknown;
    add(index + 1, next,
        bytes + colourChange(penOf(state), cell.colours, style_.colour) + glyphBytes_[index]);
  }

  // The cursor moved on from `from` over cells that are already right: to
  // the next wrong one, to the start of a row on the way (for an erase from
  // there), or a few cells short of it (to print again up to it); or, with
  // nothing left to draw, to its place.
  void jumps(int from, const State& state, int scanFrom, std::size_t bytes) {
    const int wrong = nextWrong(scanFrom, state);
    if (wrong == cellCount) {
      finish(from, state, bytes);
      return;
    }
    const int cursor = state.place == Place::on ? from : nowhere;
    const auto jumpTo = [&](int to) {
      if (to < scanFrom || to == cursor) return;
      State moved = state;
      moved.place = Place::on;
      if (rowOf(to) != rowOf(scanFrom)) moved.erasedInRow = noColour;
      add(to, moved, bytes + moveTo(cursor, to));
    };
    jumpTo(wrong);
    for (int rowStart = (rowOf(scanFrom) - 1) * screenColumns; rowStart < wrong;
         rowStart += screenColumns) {
      jumpTo(rowStart);
    }
    for (int before = std::max(scanFrom, wrong - 5); before < wrong; ++before) jumpTo(before);
  }

  void finish(int at, const State& state, std::size_t bytes) {
    const int cursor = state.place == Place::on && at < cellCount ? at : nowhere;
    const std::size_t total = bytes + (cursorVisible_ ? moveTo(cursor, target_) : 0);
    if (total >= end_.bytes) return;
    end_ = End{total, penOf(state), cursorVisible_ ? target_ : cursor};
  }

  // The shortest cursor move on the wire; from an unknown place, CUP.
  std::size_t moveTo(int from, int to) const {
    const int row = rowOf(to);
    const int column = columnOf(to);
    std::size_t best = row == 1 && column == 1 ? 3
                       : column == 1           ? 3 + digits(row)
                                               : 4 + digits(row) + digits(column);
    if (from == nowhere) return best;
    if (from == to) return 0;
    const int fromRow = rowOf(from);
    const int fromColumn = columnOf(from);
    if (fromRow == row) return std::min(best, along(fromColumn, column));
    const std::size_t vertical = step(std::abs(row - fromRow));
    best = std::min(best, vertical + along(fromColumn, column));
    best = std::min(best, 1 + vertical + along(1, column));
    if (row > fromRow && style_.lineFeedStartsRow) {
      best = std::min(best, 2 * static_cast<std::size_t>(row - fromRow) + along(1, column));
    }
    return best;
  }
  // CUU, CUD, CUF or CUB by `count`.
  static std::size_t step(int count) { return count == 1 ? 3 : 3 + digits(count); }
  std::size_t along(int from, int to) const {
    if (from == to) return 0;
    std::size_t best = std::numeric_limits<std::size_t>::max();
    if (style_.columnMoves) best = to == 1 ? 3 : 3 + digits(to);
    if (to > from) return std::min(best, step(to - from));
    best = std::min({best, static_cast<std::size_t>(from - to), step(from - to)});
    return to == 1 ? 1 : best;
  }

  const TerminalStyle& style_;
  std::vector<Cell> before_;
  std::vector<Cell> wanted_;
  int target_;
  bool cursorVisible_;
  std::vector<std::size_t> glyphBytes_;
  std::vector<Colours> erasePens_;
  std::vector<std::map<State, std::size_t>> states_;
  End end_;
};

}  // namespace

ScreenFloor::ScreenFloor(TerminalStyle style) : style_(style) {}

std::size_t ScreenFloor::change(const Screen& screen, bool cursorVisible) {
  std::vector<Cell> wanted;
  for (int index = 0; index < cellCount; ++index) {
    wanted.push_back(cellAsShown(screen.cell(index), style_));
  }
  const int target = screen.cursorPending
                         ? (lastScrollingRow - 1) * screenColumns + screenColumns - 1
                         : (screen.cursorRow - 1) * screenColumns + screen.cursorColumn - 1;
  // Code 0 is never shown: such a cell is right for no screen.
  std::vector<Cell> before = shown_.value_or(std::vector<Cell>(cellCount, Cell{0, {}}));
  Search search(style_, std::move(before), wanted, target, cursorVisible);
  const auto end = shown_ ? search.fromShown(pen_, cursor_) : search.fromUnknown(pen_, cursor_);
  // A cell past the cursor's place that only printing can make takes the
  // cursor there and back, which is not to be seen: the cursor is hidden
  // meanwhile. A blank an erase can make may be erased from before it.
  const bool erasingPaints = style_.eraseTakesBackground || style_.colour == ColourMode::none;
  bool passesPlace = false;
  for (int index = target + 1; cursorVisible && index < cellCount && !passesPlace; ++index) {
    const Cell& cell = wanted[index];
    const bool erasable = erasingPaints && cell.code == ' ' && !cell.colours.blink;
    passesPlace = !erasable && !(shown_ && (*shown_)[index] == cell);
  }
  const bool hiddenMeanwhile = !cursorVisible || passesPlace;
  std::size_t visibility = hiddenMeanwhile && cursorVisible_ != false ? showOrHide : 0;
  if (cursorVisible && (hiddenMeanwhile || cursorVisible_ != true)) visibility += showOrHide;
  shown_ = std::move(wanted);
  pen_ = end.pen;
  cursor_ = end.cursor;
  cursorVisible_ = cursorVisible;
  return end.bytes + visibility;
}

}  // namespace vexlin::bench
