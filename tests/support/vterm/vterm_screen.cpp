/*
 * Backs the test terminal with libvterm, which parses the fed bytes and keeps the grid. cell and
 * the cursor queries read that grid on demand, turning the 1-based places used here into
 * libvterm's 0-based ones or back. Cursor visibility and the scroll count come instead from
 * callbacks that run inside feed, so both are up to date once it returns.
 */
#include "support/vterm/vterm_screen.h"

#include <vterm.h>

#include "terminal/code_page.h"

namespace vexlin::test_support {

struct VtermCallbacks {
  static int setTermProp(VTermProp property, VTermValue* value, void* user) {
    if (property == VTERM_PROP_CURSORVISIBLE) {
      static_cast<VtermScreen*>(user)->cursorVisible_ = value->boolean != 0;
    }
    return 1;
  }
  static int pushLine(int, const VTermScreenCell*, void* user) {
    ++static_cast<VtermScreen*>(user)->scrolledRows_;
    return 1;
  }
  static constexpr VTermScreenCallbacks callbacks = {
      .damage = nullptr,
      .moverect = nullptr,
      .movecursor = nullptr,
      .settermprop = setTermProp,
      .bell = nullptr,
      .resize = nullptr,
      .sb_pushline = pushLine,
      .sb_popline = nullptr,
  };
};

namespace {

TerminalColour terminalColour(const VTermColor& colour, bool foreground) {
  // The default check comes first: libvterm marks a default colour by a flag beside its index or
  // RGB value, so the later branches would accept it too.
  if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&colour) : VTERM_COLOR_IS_DEFAULT_BG(&colour)) {
    return {};
  }
  if (VTERM_COLOR_IS_INDEXED(&colour)) return TerminalColour::palette(colour.indexed.idx);
  return TerminalColour::fromRgb((std::uint32_t{colour.rgb.red} << 16) |
                                 (std::uint32_t{colour.rgb.green} << 8) | colour.rgb.blue);
}

}  // namespace

VtermScreen::VtermScreen(int rows, int columns)
    : rows_(rows), columns_(columns), terminal_(vterm_new(rows, columns)) {
  vterm_set_utf8(terminal_, 1);
  screen_ = vterm_obtain_screen(terminal_);
  vterm_screen_set_callbacks(screen_, &VtermCallbacks::callbacks, this);
  // The hard reset gives the new terminal its starting state before any bytes arrive.
  vterm_screen_reset(screen_, 1);
}

VtermScreen::~VtermScreen() { vterm_free(terminal_); }

void VtermScreen::feed(std::string_view bytes) {
  vterm_input_write(terminal_, bytes.data(), bytes.size());
}

TerminalCell VtermScreen::cell(int row, int column) const {
  VTermScreenCell raw{};
  vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &raw);
  TerminalCell cell;
  // Combining marks may follow the base character; a zero ends the list unless the array is full.
  for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && raw.chars[i] != 0; ++i) {
    appendUtf8(cell.text, raw.chars[i]);
  }
  if (cell.text.empty()) cell.text.push_back(' ');
  cell.foreground = terminalColour(raw.fg, true);
  cell.background = terminalColour(raw.bg, false);
  cell.blink = raw.attrs.blink != 0;
  return cell;
}

void VtermScreen::showBoldAsBright() {
  vterm_state_set_bold_highbright(vterm_obtain_state(terminal_), 1);
}

int VtermScreen::cursorRow() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(terminal_), &position);
  return position.row + 1;
}

int VtermScreen::cursorColumn() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(terminal_), &position);
  return position.col + 1;
}

}  // namespace vexlin::test_support
