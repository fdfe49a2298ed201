#pragma once

#include <windows.h>

#include <optional>

#include "terminal/screen_output.h"
#include "windows/console_cells.h"

namespace vexlin {

// Shows the model with the console cell API at the top-left of the visible
// window of the main screen buffer, writing only the cells that changed. A
// window smaller than the screen gets the notice, as rowsShown tells; the
// window is asked for at every update.
class ConsoleOutput final : public WindowOutput {
 public:
  explicit ConsoleOutput(HANDLE output);

  // Puts back the attributes and the cursor's look as they were at the
  // start. With `keptCursor` (a normal end) the last screen stays and the
  // cursor stands at that place in it; otherwise it goes below the screen.
  void leave(std::optional<CursorPlace> keptCursor);

 private:
  std::optional<int> rowsHeld(const Screen& screen, bool cursorVisible) override;
  void drawScreen(const Screen& screen, bool cursorVisible, int rows,
                  const RowSet& changedRows) override;
  void drawTooSmallNotice() override;
  void forgetShown() override;
  void writeRun(const ConsoleCells& cells, const CellRun& run);
  void placeCursor(CursorPlace place, bool visible);

  HANDLE output_;
  CONSOLE_SCREEN_BUFFER_INFO original_{};
  CONSOLE_CURSOR_INFO originalCursor_{};
  // The visible window at the last update.
  SMALL_RECT window_{};
  // What the console shows where the screen stands, once drawn there.
  std::optional<ConsoleCells> shown_;
  COORD origin_{};
  // How many rows of the screen the window showed at the last drawing.
  int rows_ = screenRows;
};

}  // namespace vexlin
