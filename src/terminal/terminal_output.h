#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "terminal/renderer.h"
#include "terminal/screen_output.h"
#include "terminal/terminal_size.h"

namespace vexlin {

// Shows the model at the top-left of a terminal: each update is the
// renderer's difference, sent with one write. A terminal too small for the
// screen gets a one-line notice instead, and the full screen as soon as it
// is large enough again.
class TerminalOutput final : public ScreenOutput {
 public:
  // Puts the terminal back for whatever comes next, below the screen: the
  // colours reset and the cursor shown. Safe to send from a crash handler.
  static constexpr std::string_view resetBelowScreen = "\x1b[0m\x1b[?25h\x1b[25;1H\r\n";

  TerminalOutput(int fd, TerminalStyle style);

  void show(const Screen& screen, bool cursorVisible) override;
  void redraw() override;
  void leave(bool atCursor) override;

 private:
  void showLast();

  int fd_;
  Renderer renderer_;
  // Read at the start and at every redraw, which a resize brings.
  std::optional<TerminalSize> size_;
  std::optional<Screen> last_;
  bool lastCursorVisible_ = false;
  std::optional<TerminalSize> noticeShownFor_;
};

}  // namespace vexlin
