#pragma once

#include <optional>
#include <string_view>

#include "console/console.h"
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
// renderer's difference, sent with one write. A terminal too small for the
// screen gets a one-line notice instead, and the full screen as soon as it
// is large enough again, or no longer needs row 25 when it has 24.
class TerminalOutput final : public ScreenOutput {
 public:
  TerminalOutput(int fd, TerminalStyle style);

  void show(const Screen& screen, bool cursorVisible) override;
  void redraw() override;
  std::optional<CursorPlace> shownCursor() const override;

 private:
  void showLast();
  // The style with what the line and the size say now: line feeds where
  // the output processing sends them as CR LF, wrapping where the terminal
  // is 80 columns wide.
  TerminalStyle styleNow() const;

  int fd_;
  TerminalStyle style_;
  // Read at the start and at every redraw, which a resize brings.
  std::optional<TerminalSize> size_;
  Renderer renderer_;
  std::optional<Screen> last_;
  bool lastCursorVisible_ = false;
  std::optional<TerminalSize> noticeShownFor_;
};

}  // namespace vexlin
