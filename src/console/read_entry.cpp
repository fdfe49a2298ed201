#include "console/console.h"
#include "console/first_item.h"

// The keyboard line entry of the console.

namespace vexlin {

namespace {
constexpr const char* entryMark = "? ";
constexpr std::uint8_t blank = ' ';
// A key that gives no character still takes a place in the line.
constexpr std::uint8_t noCharacterCode = 0;
}  // namespace

Text Console::readEntry(const std::optional<Text>& prompt) {
  if (prompt) putCharacters(*prompt);
  putCharacters(entryMark);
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
  screen_.at(screen_.cursorRow, screen_.cursorColumn) = Cell{blank, colours_};
}

}  // namespace vexlin
