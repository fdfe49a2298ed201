#include "console/console.h"

#include <algorithm>
#include <cstring>

#include "base/run_endings.h"

namespace vexlin {

namespace {
constexpr std::uint8_t blank = ' ';
constexpr int highestForeground = 31;  // 16 to 31: blinking
constexpr int highestBackground = 15;  // 8 to 15: as 8 lower
constexpr int highestColumnTarget = 256;
constexpr const char* entryMark = "? ";
// A key that gives no character still takes a place in the line.
constexpr std::uint8_t noCharacterCode = 0;
constexpr const char* leadingBlanks = " \t\n";
constexpr char quote = '"';
constexpr char comma = ',';

// A run of cells of one code, or of the codes of a piece, in one colour
// pair: each plane's bytes set at once.
void fillCells(Screen& screen, int index, int count, std::uint8_t code, Colours colours) {
  std::memset(&screen.codes[index], code, static_cast<std::size_t>(count));
  std::memset(&screen.attributes[index], attributeOf(colours), static_cast<std::size_t>(count));
}

void writeCells(Screen& screen, int index, std::string_view codes, Colours colours) {
  std::memcpy(&screen.codes[index], codes.data(), codes.size());
  std::memset(&screen.attributes[index], attributeOf(colours), codes.size());
}

}  // namespace

Console::Console(KeySource& keys, Display& display) : keys_(keys), display_(display) {}

void Console::clearScreen() {
  screen_.fill(Cell{blank, colours_});
  screen_.cursorRow = 1;
  screen_.cursorColumn = 1;
  screen_.cursorPending = false;
}

void Console::setColours(int foreground, int background) {
  if (foreground < 0 || foreground > highestForeground) raiseFailure(illegalFunctionCall);
  colours_.foreground = static_cast<std::uint8_t>(foreground % 16);
  colours_.blink = foreground >= 16;
  // The foreground is already in force when the background is refused.
  if (background < 0 || background > highestBackground) raiseFailure(illegalFunctionCall);
  colours_.background = static_cast<std::uint8_t>(background % 8);
}

void Console::placeCursor(int row, int column) {
  const int lastRow = keyLineOn_ ? lastScrollingRow : screenRows;
  if (row < 1 || row > lastRow || column < 1 || column > screenColumns) {
    raiseFailure(illegalFunctionCall);
  }
  screen_.cursorRow = row;
  screen_.cursorColumn = column;
  screen_.cursorPending = false;
}

void Console::hideKeyLine() {
  if (keyLineOn_) blankRow(screenRows);
  keyLineOn_ = false;
}

void Console::writeText(std::string_view text) {
  const int length = static_cast<int>(text.size());
  // A piece that fits on a row but would pass column 80 starts on the next row.
  if (length <= screenColumns && effectiveColumn() + length - 1 > screenColumns) endLine();
  putCharacters(text);
}

void Console::endLine() {
  settlePendingCursor();
  if (screen_.cursorRow < lastScrollingRow) {
    ++screen_.cursorRow;
  } else {
    scroll();
    screen_.cursorRow = lastScrollingRow;
  }
  screen_.cursorColumn = 1;
}

void Console::moveToColumn(int column) {
  const int target =
      column >= 1 && column <= highestColumnTarget ? (column - 1) % screenColumns + 1 : 1;
  if (effectiveColumn() > target) endLine();
  // From a pending cursor the first blank scrolls and the blanks start at
  // column 1. They end short of column 80, within the row: filled at once.
  const int blanks = target - (screen_.cursorPending ? 1 : screen_.cursorColumn);
  if (blanks == 0) return;
  settlePendingCursor();
  fillCells(screen_, Screen::indexOf(screen_.cursorRow, screen_.cursorColumn), blanks, blank,
            colours_);
  screen_.cursorColumn += blanks;
}

void Console::show() { display_.show(screen_, false); }

void Console::putCharacters(std::string_view characters) {
  std::size_t at = 0;
  while (at < characters.size()) {
    // Short of column 80 a character only takes its cell and moves the cursor on.
    if (!screen_.cursorPending) {
      const std::size_t run = std::min(
          static_cast<std::size_t>(screenColumns - screen_.cursorColumn), characters.size() - at);
      writeCells(screen_, Screen::indexOf(screen_.cursorRow, screen_.cursorColumn),
                 characters.substr(at, run), colours_);
      screen_.cursorColumn += static_cast<int>(run);
      at += run;
      if (at == characters.size()) return;
    }
    putCharacter(static_cast<std::uint8_t>(characters[at]), at + 1 < characters.size());
    ++at;
  }
}

void Console::putCharacter(std::uint8_t code, bool moreOfThePieceFollows) {
  settlePendingCursor();
  screen_.set(screen_.cursorRow, screen_.cursorColumn, Cell{code, colours_});
  if (screen_.cursorColumn < screenColumns) {
    ++screen_.cursorColumn;
  } else if (screen_.cursorRow < lastScrollingRow) {
    ++screen_.cursorRow;
    screen_.cursorColumn = 1;
  } else if (moreOfThePieceFollows) {
    // Past the end of row 24 or of row 25: writing goes on at row 24.
    scroll();
    screen_.cursorRow = lastScrollingRow;
    screen_.cursorColumn = 1;
  } else {
    // The scroll waits for the next output.
    screen_.cursorRow = lastScrollingRow;
    screen_.cursorColumn = screenColumns;
    screen_.cursorPending = true;
  }
}

void Console::settlePendingCursor() {
  if (!screen_.cursorPending) return;
  scroll();
  screen_.cursorRow = lastScrollingRow;
  screen_.cursorColumn = 1;
  screen_.cursorPending = false;
}

void Console::scroll() {
  screen_.moveRowsUp(2, lastScrollingRow);
  blankRow(lastScrollingRow);
}

void Console::blankRow(int row) {
  fillCells(screen_, Screen::indexOf(row, 1), screenColumns, blank, colours_);
}

int Console::effectiveColumn() const { return screen_.cursorPending ? 0 : screen_.cursorColumn; }

Text repeatCharacter(int count, const Text& text) {
  if (count < 0 || text.empty()) raiseFailure(illegalFunctionCall);
  return Text(static_cast<Text::size_type>(count), text.front());
}

// The keyboard line entry.

Text Console::readEntry(const std::optional<Text>& prompt) {
  if (prompt) putCharacters(*prompt);
  putCharacters(entryMark);
  display_.entryBegins();
  Text line;
  for (;;) {
    display_.show(screen_, true);
    const Key key = keys_.nextKey();
    switch (key.kind) {
      case Key::Kind::enter:
        endLine();
        return firstItem(line);
      case Key::Kind::backspace:
      case Key::Kind::left:
        if (!line.empty()) removeFromEntry(line);
        break;
      case Key::Kind::escape:
        while (!line.empty()) removeFromEntry(line);
        break;
      case Key::Kind::character:
        addToEntry(line, key.code);
        break;
      case Key::Kind::noCharacter:
        addToEntry(line, noCharacterCode);
        break;
      case Key::Kind::endOfInput:
        throw InputEnded{};
    }
  }
}

void Console::addToEntry(Text& line, std::uint8_t code) {
  if (line.size() >= maxEntryLength) return;
  line.push_back(static_cast<char>(code));
  putCharacter(code, false);
}

void Console::removeFromEntry(Text& line) {
  line.pop_back();
  // A pending cursor stands just past the last cell of row 24, so one cell
  // back is that cell itself.
  if (screen_.cursorPending) {
    screen_.cursorPending = false;
  } else if (screen_.cursorColumn > 1) {
    --screen_.cursorColumn;
  } else {
    --screen_.cursorRow;
    screen_.cursorColumn = screenColumns;
  }
  screen_.set(screen_.cursorRow, screen_.cursorColumn, Cell{blank, colours_});
}

Text firstItem(const Text& line) {
  const auto start = line.find_first_not_of(leadingBlanks);
  if (start == Text::npos) return {};
  if (line[start] == quote) {
    const auto end = line.find(quote, start + 1);
    return line.substr(start + 1, end == Text::npos ? Text::npos : end - (start + 1));
  }
  const auto end = line.find(comma, start);
  return line.substr(start, end == Text::npos ? Text::npos : end - start);
}

void writeLineAt(Console& console, int row, int column, const Text& text) {
  console.placeCursor(row, column);
  console.writeText(text);
  console.endLine();
}

}  // namespace vexlin
