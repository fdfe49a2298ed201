#pragma once

#include <windows.h>

#include <optional>

#include "terminal/screen_output.h"
#include "windows/console_cells.h"

namespace vexlin {

// Shows the model with the console cell API at the top-left of the visible
// window of the main screen buffer, writing only the cells that changed. A
// window smaller than the screen gets a one-line notice instead, and the
// full screen as soon as it is large enough again.
class ConsoleOutput final : public ScreenOutput {
 public:
  explicit ConsoleOutput(HANDLE output);

  void show(const Screen& screen, bool cursorVisible) override;
  void redraw() override;
  std::optional<CursorPlace> shownCursor() const override;

  // Puts back the attributes and the cursor's look as they were at the
  // start. With `keptCursor` (a normal end) the last screen stays and the
  // cursor stands at that place in it; otherwise it goes below the screen.
  void leave(std::optional<CursorPlace> keptCursor);

 private:
  void showLast();
  void showTooSmallNotice(const SMALL_RECT& window);
  void writeRun(const ConsoleCells& cells, const CellRun& run);
  void placeCursor(CursorPlace place, bool visible);

  HANDLE output_;
  CONSOLE_SCREEN_BUFFER_INFO original_{};
  CONSOLE_CURSOR_INFO originalCursor_{};
  std::optional<Screen> last_;
  bool lastCursorVisible_ = false;
  // What the console shows where the screen stands, once drawn there.
  std::optional<ConsoleCells> shown_;
  COORD origin_{};
  bool noticeShown_ = false;
};

}  // namespace vexlin
