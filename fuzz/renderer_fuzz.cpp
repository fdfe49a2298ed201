// Random screens and random updates, rendered into libvterm and into the
// model terminal, which erases as the style says the terminal does, both
// 80 columns wide and behind the output processing the style says: after
// every render both show exactly the model's cells and cursor, never
// scroll, and get no control code but ESC, BS and CR, and LF where the
// output processing sends it as CR LF.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <string>

#include "require.h"
#include "support/vterm/model_terminal.h"
#include "support/vterm/terminal_match.h"
#include "support/vterm/vterm_screen.h"
#include "terminal/renderer.h"

namespace {

using namespace vexlin;

using vexlin::fuzz::fail;

Cell fuzzedCell(FuzzedDataProvider& input) {
  Cell cell;
  cell.code = input.ConsumeIntegral<std::uint8_t>();
  const std::uint8_t colours = input.ConsumeIntegral<std::uint8_t>();
  cell.colours = Colours{static_cast<std::uint8_t>(colours & 15),
                         static_cast<std::uint8_t>((colours >> 4) & 7), (colours & 0x80) != 0};
  return cell;
}

void checkBytes(const std::string& bytes, const TerminalStyle& style) {
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 32 && byte != 0x1B && byte != '\b' && byte != '\r' &&
        !(byte == '\n' && style.lineFeedStartsRow)) {
      fail("control code " + std::to_string(byte) + " sent");
    }
    if (!style.utf8 && byte >= 128) fail("non-ASCII byte sent to an ASCII terminal");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  TerminalStyle style;
  style.colour = static_cast<TerminalStyle::ColourMode>(input.ConsumeIntegralInRange<int>(0, 3));
  style.utf8 = input.ConsumeBool();
  style.eraseTakesBackground = input.ConsumeBool();
  style.columnMoves = input.ConsumeBool();
  style.lineFeedStartsRow = input.ConsumeBool();
  style.wrapsAfterColumn80 = input.ConsumeBool();

  Renderer renderer(style);
  test_support::VtermScreen terminal;
  if (style.colour == TerminalStyle::ColourMode::eightColours) terminal.showBoldAsBright();
  test_support::ModelTerminal model(style.eraseTakesBackground
                                        ? test_support::ModelTerminal::Erase::withCurrentColours
                                        : test_support::ModelTerminal::Erase::withDefaultColours);
  test_support::TerminalScreen* const terminals[] = {&terminal, &model};
  Screen screen;
  // A few dozen renders reach every path; more only slow each run.
  for (int renders = 0; renders < 48 && input.remaining_bytes() > 0; ++renders) {
    switch (input.ConsumeIntegralInRange<int>(0, 6)) {
      case 0:
        screen.setCell(input.ConsumeIntegralInRange<int>(0, cellCount - 1), fuzzedCell(input));
        break;
      case 1: {
        // A run of cells, as a piece of text or a blanked line writes them.
        int index = input.ConsumeIntegralInRange<int>(0, cellCount - 1);
        const Cell cell = fuzzedCell(input);
        const bool blanks = input.ConsumeBool();
        for (int n = input.ConsumeIntegralInRange<int>(1, 100); n > 0 && index < cellCount; --n) {
          const std::uint8_t code = blanks ? ' ' : input.ConsumeIntegral<std::uint8_t>();
          screen.setCell(index++, Cell{code, cell.colours});
        }
        break;
      }
      case 2: {
        const Cell cell = fuzzedCell(input);
        screen.fill(cell);
        break;
      }
      case 3:
        screen.moveRowsUp(2, lastScrollingRow);
        break;
      case 4: {
        renderer.invalidate();
        const char* leftOver =
            input.ConsumeBool() ? "\x1b[0;31;45m\x1b[5;5Hleft over" : "\x1b[7;70Hmore";
        for (test_support::TerminalScreen* shown : terminals) shown->feed(leftOver);
        break;
      }
      default:
        screen.cursorPending = input.ConsumeIntegralInRange<int>(0, 7) == 0;
        screen.cursorRow =
            screen.cursorPending ? lastScrollingRow : input.ConsumeIntegralInRange(1, screenRows);
        screen.cursorColumn =
            screen.cursorPending ? screenColumns : input.ConsumeIntegralInRange(1, screenColumns);
        break;
    }
    const bool cursorVisible = input.ConsumeBool();
    const std::string bytes = renderer.render(screen, cursorVisible);
    checkBytes(bytes, style);
    for (test_support::TerminalScreen* shown : terminals) {
      shown->feed(test_support::asSentOnTheLine(bytes, style));
    }
    if (!model.unknown().empty()) fail("unknown to the model: " + model.unknown());
    for (const test_support::TerminalScreen* shown : terminals) {
      if (shown->scrolledRows() != 0) fail("the terminal scrolled");
      const std::string difference =
          test_support::differenceFromModel(*shown, screen, cursorVisible, style);
      if (!difference.empty()) fail(difference);
    }
    if (!renderer.render(screen, cursorVisible).empty()) fail("a second render sent bytes");
  }
  return 0;
}
