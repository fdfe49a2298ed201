#include "terminal/renderer.h"

#include <algorithm>
#include <cstdint>

#include "terminal/code_page.h"

namespace vexlin {

namespace {

constexpr const char* hideCursor = "\x1b[?25l";
constexpr const char* showCursor = "\x1b[?25h";
constexpr const char* resetAttributes = "\x1b[0m";
constexpr const char* homeAndClear = "\x1b[H\x1b[2J";
constexpr const char* tooSmallNotice = "vexlin needs a terminal of at least 80x25; this one is ";

// The text palette counts blue as 1 and red as 4; ANSI colour numbers the other way round.
constexpr int ansiNumber[8] = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr std::uint32_t textColourRgb[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

constexpr Colours terminalDefaultColours{7, 0, false};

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

}  // namespace

Renderer::Renderer(TerminalStyle style) : style_(style) {}

void Renderer::invalidate() {
  valid_ = false;
  cursor_.known = false;
  cursorShown_ = true;
  pen_.reset();
}

Cell Renderer::appearance(const Cell& cell) const {
  Cell shown;
  shown.code = cell.code == 0 ? ' ' : cell.code;
  if (!style_.utf8 && (shown.code < 32 || shown.code > 126)) shown.code = '?';
  shown.colours.blink = cell.colours.blink;
  if (style_.colour == TerminalStyle::ColourMode::none) {
    shown.colours.foreground = terminalDefaultColours.foreground;
    shown.colours.background = terminalDefaultColours.background;
  } else {
    shown.colours.foreground = cell.colours.foreground & 15;
    shown.colours.background = cell.colours.background & 7;
  }
  return shown;
}

std::string Renderer::render(const Screen& screen, bool cursorVisible) {
  std::string out;
  if (!valid_) clearTerminal(screen, out);

  CellArray wanted;
  int changed = 0;
  int first = 0;
  int last = 0;
  for (int index = 0; index < screenRows * screenColumns; ++index) {
    wanted[index] = appearance(screen.cells[index]);
    if (wanted[index] == shown_[index]) continue;
    if (changed++ == 0) first = index;
    last = index;
  }
  const int targetRow = screen.cursorPending ? lastScrollingRow : screen.cursorRow;
  const int targetColumn = screen.cursorPending ? screenColumns : screen.cursorColumn;
  const bool cursorInPlace =
      cursor_.known && cursor_.row == targetRow && cursor_.column == targetColumn;
  const bool cursorSettled = cursorVisible ? cursorShown_ && cursorInPlace : !cursorShown_;
  if (changed == 0 && cursorSettled) return out;

  // One run of cells on one row is written the way typing echoes: the
  // cursor may stay in sight. Anything else would show it jumping about.
  const bool oneRun = changed > 0 && rowOf(first) == rowOf(last) && last - first + 1 == changed;
  const bool hideWhileWriting = changed > 0 && !(cursorVisible && oneRun);
  if (cursorShown_ && (!cursorVisible || hideWhileWriting)) {
    out += hideCursor;
    cursorShown_ = false;
  }
  writeChanges(wanted, out);
  if (cursorVisible) {
    moveCursor(targetRow, targetColumn, out);
    if (!cursorShown_) out += showCursor;
    cursorShown_ = true;
  }
  return out;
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
  return std::string(hideCursor) + resetAttributes + homeAndClear +
         tooSmallNoticeText(rows, columns);
}

void Renderer::clearTerminal(const Screen& screen, std::string& out) {
  out += hideCursor;
  cursorShown_ = false;
  out += resetAttributes;
  pen_.reset();
  if (style_.colour == TerminalStyle::ColourMode::none) pen_ = terminalDefaultColours;

  // Clearing in the colours most blanks have leaves only the other cells to
  // write. A clear gives its cells the pen's colours but never blinking.
  int blanksWith[16][8] = {};
  Colours clearColours = appearance(screen.cells[0]).colours;
  clearColours.blink = false;
  int most = 0;
  for (const Cell& cell : screen.cells) {
    const Cell shown = appearance(cell);
    if (shown.code != ' ' || shown.colours.blink) continue;
    const int count = ++blanksWith[shown.colours.foreground][shown.colours.background];
    if (count > most) {
      most = count;
      clearColours = shown.colours;
    }
  }
  setPen(clearColours, out);
  out += homeAndClear;
  cursor_ = {true, 1, 1};
  shown_.fill(Cell{' ', clearColours});
  valid_ = true;
}

void Renderer::writeChanges(const CellArray& wanted, std::string& out) {
  for (int index = 0; index < screenRows * screenColumns; ++index) {
    const Cell& shown = wanted[index];
    if (shown == shown_[index]) continue;
    moveCursor(rowOf(index), columnOf(index), out);
    setPen(shown.colours, out);
    appendCodeGlyph(out, shown.code, style_.utf8);
    shown_[index] = shown;
    // After column 80 the terminal waits to wrap; where it stands then
    // differs between terminals, so the next cell is placed explicitly.
    if (cursor_.column == screenColumns) {
      cursor_.known = false;
    } else {
      ++cursor_.column;
    }
  }
}

void Renderer::moveCursor(int row, int column, std::string& out) {
  if (cursor_.known && cursor_.row == row && cursor_.column == column) return;
  std::string best = cursorPosition(row, column);
  const auto consider = [&best](std::string candidate) {
    if (candidate.size() < best.size()) best = std::move(candidate);
  };
  if (cursor_.known && cursor_.row == row) {
    const int distance = column - cursor_.column;
    if (distance < 0) {
      consider(std::string(-distance, '\b'));
      consider(cursorStep(-distance, 'D'));
      if (column == 1) consider("\r");
    } else {
      consider(cursorStep(distance, 'C'));
      // Writing again what the cells between already show moves right too.
      std::string again;
      int between = cursor_.column;
      for (; between < column && again.size() < best.size(); ++between) {
        const Cell& cell = shown_[indexOf(row, between)];
        if (!pen_ || cell.colours != *pen_) break;
        appendCodeGlyph(again, cell.code, style_.utf8);
      }
      if (between == column) consider(std::move(again));
    }
  } else if (cursor_.known && cursor_.column == column) {
    const int distance = row - cursor_.row;
    consider(distance < 0 ? cursorStep(-distance, 'A') : cursorStep(distance, 'B'));
  }
  out += best;
  cursor_ = {true, row, column};
}

void Renderer::setPen(const Colours& colours, std::string& out) {
  if (pen_ && *pen_ == colours) return;
  std::string parameters;
  const bool trueColour = style_.colour == TerminalStyle::ColourMode::trueColour;
  if (style_.colour != TerminalStyle::ColourMode::none) {
    if (!pen_ || pen_->foreground != colours.foreground) {
      const int fg = colours.foreground;
      appendParameter(parameters, trueColour
                                      ? rgbParameter(38, fg)
                                      : std::to_string((fg < 8 ? 30 : 90) + ansiNumber[fg & 7]));
    }
    if (!pen_ || pen_->background != colours.background) {
      const int bg = colours.background;
      appendParameter(parameters,
                      trueColour ? rgbParameter(48, bg) : std::to_string(40 + ansiNumber[bg]));
    }
  }
  if ((pen_ ? pen_->blink : false) != colours.blink) {
    appendParameter(parameters, colours.blink ? "5" : "25");
  }
  out += "\x1b[" + parameters + "m";
  pen_ = colours;
}

}  // namespace vexlin
