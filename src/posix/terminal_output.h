#pragma once

#include <optional>
#include <string_view>

#include "console/seams.h"
#include "posix/terminal_capabilities.h"
#include "terminal/renderer.h"
#include "terminal/screen_output.h"

namespace vexlin {

// How to draw on this terminal, from its capabilities and what its
// environment says: COLORTERM for 24-bit colour, NO_COLOR to turn colour
// off, the locale for UTF-8. Wrapping is as at 80 columns.
TerminalStyle terminalStyleFor(const TerminalCapabilities& capabilities);

// The size of the terminal behind `fd`, when the terminal tells it.
std::optional<TerminalSize> terminalSize(int fd);

// Writes every byte, going on after short writes and interrupted calls.
// Yields false when the descriptor refuses (the terminal is gone), with
// errno telling why.
bool writeAll(int fd, std::string_view bytes);
// writeAll for the screen: a screen that cannot be written ends the run
// with PlatformFailure.
void writeScreen(int fd, std::string_view bytes);

// Shows the model at the top-left of a terminal: each update is the
// renderer's difference, sent with one write. The size is read at the
// start and at every redraw, which a resize brings.
class TerminalOutput final : public WindowOutput {
 public:
  TerminalOutput(int fd, TerminalStyle style);

 private:
  std::optional<int> rowsHeld(const Screen& screen, bool cursorVisible) override;
  void drawScreen(const Screen& screen, bool cursorVisible, int rows,
                  const RowSet& changedRows) override;
  void drawTooSmallNotice() override;
  void forgetShown() override;
  // The style with what the line and the size say now: line feeds where
  // the output processing sends them as CR LF, wrapping where the terminal
  // is 80 columns wide.
  TerminalStyle styleNow() const;

  int fd_;
  TerminalStyle style_;
  std::optional<TerminalSize> size_;
  Renderer renderer_;
};

}  // namespace vexlin
