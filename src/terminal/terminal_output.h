#pragma once

#include <optional>
#include <string_view>

#include "console/console.h"
#include "terminal/renderer.h"
#include "terminal/terminal_capabilities.h"

namespace vexlin {

// How to draw on this terminal, from its capabilities and what its
// environment says: COLORTERM for 24-bit colour, NO_COLOR to turn colour
// off, the locale for UTF-8.
TerminalStyle terminalStyleFor(const TerminalCapabilities& capabilities);

struct TerminalSize {
  int rows = 0;
  int columns = 0;

  friend bool operator==(const TerminalSize&, const TerminalSize&) = default;
};

// How many rows of the screen a terminal of this size shows: all 25, or 24
// on a terminal one row short while row 25 is blank and the cursor is not
// there; none when it is too small for that. A size that is not known is
// taken to hold the screen.
int rowsShown(const std::optional<TerminalSize>& size, const Screen& screen, bool cursorVisible);

// The size of the terminal behind `fd`, when the terminal tells it.
std::optional<TerminalSize> terminalSize(int fd);

// Writes every byte, going on after short writes and interrupted calls.
// Yields false when the descriptor refuses (the terminal is gone), with
// errno telling why.
bool writeAll(int fd, std::string_view bytes);
// writeAll for the screen: a screen that cannot be written ends the run
// with PlatformFailure.
void writeScreen(int fd, std::string_view bytes);

struct CursorPlace {
  int row = 1;
  int column = 1;
};

// Where a front end shows the model: a terminal or a stream of snapshots.
class ScreenOutput : public Display {
 public:
  // What is shown may be lost (a resize, the return from a stop): show the
  // last screen again in full.
  virtual void redraw() = 0;
  // Where the cursor of the last screen is while the terminal shows that
  // screen; none while it shows something else, or is no terminal.
  virtual std::optional<CursorPlace> shownCursor() const = 0;
  // The run ends, whichever way: the last screen must be out.
  virtual void endOfRun() {}
};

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

  int fd_;
  Renderer renderer_;
  // Read at the start and at every redraw, which a resize brings.
  std::optional<TerminalSize> size_;
  std::optional<Screen> last_;
  bool lastCursorVisible_ = false;
  std::optional<TerminalSize> noticeShownFor_;
};

}  // namespace vexlin
