// Random sequences of console operations, with arguments in and out of
// range, and line entries typed from the fuzzer's bytes. After every step,
// and at every wait for a key, the model must hold together: the cursor on
// the screen (pending only past the end of row 24), row 25 changed only by
// output that starts on it, cells written in the colours in force, and a
// line entry of at most 255 characters that edits as typed.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <optional>

#include "base/run_endings.h"
#include "console/console.h"
#include "entry/ask_number.h"
#include "numbers/numbers.h"
#include "require.h"
#include "support/core/failure_number.h"

namespace vexlin {
namespace {

using fuzz::require;

void checkCursor(const Screen& screen) {
  require(screen.cursorRow >= 1 && screen.cursorRow <= screenRows, "cursor row on the screen");
  require(screen.cursorColumn >= 1 && screen.cursorColumn <= screenColumns,
          "cursor column on the screen");
  require(!screen.cursorPending ||
              (screen.cursorRow == lastScrollingRow && screen.cursorColumn == screenColumns),
          "a pending cursor stands only at the end of row 24");
}

using Row = std::array<Cell, screenColumns>;

Row rowOf(const Screen& screen, int row) {
  Row cells;
  for (int column = 1; column <= screenColumns; ++column)
    cells[column - 1] = screen.at(row, column);
  return cells;
}

// Checks every screen the console shows while it waits for a key.
class CheckingDisplay : public Display {
 public:
  void show(const Screen& screen, bool cursorVisible) override {
    checkCursor(screen);
    last = screen;
    lastCursorVisible = cursorVisible;
  }
  Screen last;
  bool lastCursorVisible = false;
};

// Plays the fuzzer's bytes as keys and keeps the line as it should stand:
// at most 255 characters, further keys changing nothing on the screen.
class FuzzKeys : public KeySource {
 public:
  FuzzKeys(FuzzedDataProvider& data, const CheckingDisplay& display)
      : data_(data), display_(display) {}

  void beginEntry() {
    line.clear();
    lastShown_.reset();
    ignoredKey_ = false;
  }

  Key nextKey() override {
    require(display_.lastCursorVisible, "the cursor is shown while the entry waits");
    if (ignoredKey_)
      require(display_.last == *lastShown_, "a key beyond 255 characters shows nothing");
    lastShown_ = display_.last;
    if (data_.remaining_bytes() == 0) return Key{Key::Kind::endOfInput};
    const Key key = pickKey();
    ignoredKey_ = false;
    switch (key.kind) {
      case Key::Kind::backspace:
      case Key::Kind::left:
        if (!line.empty()) line.pop_back();
        break;
      case Key::Kind::escape:
        line.clear();
        break;
      case Key::Kind::character:
      case Key::Kind::noCharacter:
        ignoredKey_ = line.size() == Console::maxEntryLength;
        if (!ignoredKey_) line.push_back(static_cast<char>(key.code));
        break;
      default:
        break;
    }
    return key;
  }

  Text line;

 private:
  Key pickKey() {
    const auto choice = data_.ConsumeIntegral<std::uint8_t>();
    if (choice < 4) return Key{Key::Kind::enter};
    if (choice < 12) return Key{Key::Kind::backspace};
    if (choice < 16) return Key{Key::Kind::left};
    if (choice < 18) return Key{Key::Kind::escape};
    if (choice < 22) return Key{Key::Kind::noCharacter};
    if (choice < 40) return Key{Key::Kind::character, data_.ConsumeIntegral<std::uint8_t>()};
    return Key{Key::Kind::character, choice};
  }

  FuzzedDataProvider& data_;
  const CheckingDisplay& display_;
  std::optional<Screen> lastShown_;
  bool ignoredKey_ = false;
};

// Mostly near the edges of the screen, sometimes any 16-bit number.
int pickNumber(FuzzedDataProvider& data) {
  if (data.ConsumeBool()) return data.ConsumeIntegral<std::int16_t>();
  return data.ConsumeIntegralInRange<int>(-2, 260);
}

// The colours that setColours should leave in force.
struct ColourRule {
  Colours inForce;

  bool apply(int foreground, int background) {
    if (foreground < 0 || foreground > 31) return false;
    inForce.foreground = static_cast<std::uint8_t>(foreground % 16);
    inForce.blink = foreground >= 16;
    if (background < 0 || background > 15) return false;
    inForce.background = static_cast<std::uint8_t>(background % 8);
    return true;
  }
};

class Run {
 public:
  explicit Run(FuzzedDataProvider& data) : data_(data) {}

  // False once the keys have run out.
  bool step() {
    const Screen before = console_.screen();
    const bool onRow25 = before.cursorRow == screenRows;
    // Cells of row 25 from this column on may take output that starts there.
    int firstWritable = onRow25 ? before.cursorColumn : screenColumns + 1;
    switch (data_.ConsumeIntegralInRange(0, 10)) {
      case 0: {
        console_.clearScreen();
        Screen cleared;  // the cursor at row 1, column 1
        cleared.fill(Cell{' ', colours_.inForce});
        require(console_.screen() == cleared,
                "clearScreen blanks in the colours in force and homes the cursor");
        firstWritable = 1;
        break;
      }
      case 1: {
        const int foreground = pickNumber(data_);
        const int background = pickNumber(data_);
        const bool accepted = colours_.apply(foreground, background);
        require(test_support::failureNumberOf([&] {
                  console_.setColours(foreground, background);
                }) == (accepted ? 0 : illegalFunctionCall),
                "setColours fails with 5 exactly out of range");
        break;
      }
      case 2: {
        const int row = pickNumber(data_);
        const int column = pickNumber(data_);
        const bool accepted =
            row >= 1 && row <= screenRows && column >= 1 && column <= screenColumns;
        require(test_support::failureNumberOf([&] { console_.placeCursor(row, column); }) ==
                    (accepted ? 0 : illegalFunctionCall),
                "placeCursor fails with 5 exactly off the screen");
        const Screen& after = console_.screen();
        if (accepted) {
          require(after.cursorRow == row && after.cursorColumn == column && !after.cursorPending,
                  "placeCursor places the cursor");
        } else {
          require(after == before, "a refused placeCursor changes nothing");
        }
        break;
      }
      case 3:
        console_.hideKeyLine();
        require(console_.screen() == before, "hideKeyLine changes nothing visible");
        break;
      case 4: {
        const Text text = data_.ConsumeRandomLengthString(200);
        console_.writeText(text);
        checkLastCharacter(before, text);
        break;
      }
      case 5:
        console_.endLine();
        require(console_.screen().cursorColumn == 1 && !console_.screen().cursorPending,
                "endLine goes to column 1");
        break;
      case 6:
        console_.moveToColumn(pickNumber(data_));
        break;
      case 7: {
        const float value = data_.ConsumeFloatingPoint<float>();
        const int digits = data_.ConsumeBool() ? 7 : 16;
        test_support::failureNumberOf([&] { writeNumber(console_, value, digits); });
        break;
      }
      case 8: {
        const int count = data_.ConsumeIntegralInRange<int>(-3, 300);
        const Text text = data_.ConsumeRandomLengthString(4);
        Text result = "untouched";
        const bool accepted = count >= 0 && !text.empty();
        require(test_support::failureNumberOf([&] { result = repeatCharacter(count, text); }) ==
                    (accepted ? 0 : illegalFunctionCall),
                "repeatCharacter fails with 5 exactly for a negative count or an empty text");
        require(!accepted || result == Text(static_cast<std::size_t>(count), text[0]),
                "repeatCharacter repeats the first character");
        break;
      }
      default:
        if (!readEntry()) return false;
        break;
    }
    checkCursor(console_.screen());
    const Row row25 = rowOf(console_.screen(), screenRows);
    const Row row25Before = rowOf(before, screenRows);
    for (int column = 1; column < firstWritable; ++column) {
      require(row25[column - 1] == row25Before[column - 1],
              "row 25 changes only where output starts on it");
    }
    return true;
  }

 private:
  bool readEntry() {
    std::optional<Text> prompt;
    if (data_.ConsumeBool()) prompt = data_.ConsumeRandomLengthString(100);
    keys_.beginEntry();
    try {
      const Text item = console_.readEntry(prompt);
      require(item == firstItem(keys_.line), "the entry yields the first item of the typed line");
    } catch (const InputEnded&) {
      return false;
    }
    return true;
  }

  // The last character of a piece stands just before the cursor, in the
  // colours in force. A pending cursor follows the last cell of row 24, or of
  // row 25 for a piece that ended there.
  void checkLastCharacter(const Screen& before, const Text& text) {
    if (text.empty()) return;
    const Screen& screen = console_.screen();
    int row = screen.cursorRow;
    int column = screen.cursorColumn;
    if (screen.cursorPending) {
      const bool endedOnRow25 =
          before.cursorRow == screenRows &&
          before.cursorColumn + static_cast<int>(text.size()) - 1 == screenColumns;
      if (endedOnRow25) row = screenRows;
    } else if (column > 1) {
      --column;
    } else {
      require(row > 1, "a written piece leaves the cursor after row 1");
      --row;
      column = screenColumns;
    }
    const Cell expected{static_cast<std::uint8_t>(text.back()), colours_.inForce};
    require(screen.at(row, column) == expected,
            "the last character stands before the cursor in the colours in force");
  }

  FuzzedDataProvider& data_;
  CheckingDisplay display_;
  FuzzKeys keys_{data_, display_};
  Console console_{keys_, display_};
  ColourRule colours_;
};

}  // namespace
}  // namespace vexlin

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  FuzzedDataProvider data(bytes, size);
  vexlin::Run run(data);
  while (data.remaining_bytes() > 0 && run.step()) {
  }
  return 0;
}
