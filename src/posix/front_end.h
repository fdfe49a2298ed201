#pragma once

#include <memory>
#include <optional>

#include "base/run_endings.h"
#include "console/console.h"
#include "posix/signals.h"
#include "posix/terminal_capabilities.h"
#include "posix/terminal_input.h"
#include "posix/terminal_output.h"
#include "terminal/renderer.h"

namespace vexlin {

// The program's keyboard and display on its standard streams. A terminal
// on the input is read key by key in raw mode, a pipe byte by byte; a
// terminal on the output shows the screen, a pipe gets plain-text
// snapshots. The ending signals restore the terminal and end the process
// as the signal would, in their handlers; the others are dealt with in the
// wait for keys: Ctrl-Z restores and stops, and the return from a stop or a
// resize redraws, once for a whole burst of resizes.
class FrontEnd final : public KeySource, public Display {
 public:
  // `capabilities` describe the terminal on the output, when it is one.
  FrontEnd(int inputFd, int outputFd, const TerminalCapabilities& capabilities);
  // Leaving any other way than through the two endings below (a platform
  // failure) restores the terminal as an interrupted run does.
  ~FrontEnd();
  FrontEnd(const FrontEnd&) = delete;
  FrontEnd& operator=(const FrontEnd&) = delete;

  Key nextKey() override;
  void show(const Screen& screen, bool cursorVisible) override;
  void entryBegins() override;

  // The run ended by itself: the last screen stays with the cursor shown
  // at its last position.
  void endRun();
  // The input ended: restores, says so on standard error, and yields the
  // exit status.
  int endAfterInputEnded();

 private:
  void takeTerminal();
  void handleSignals();
  void restore(std::optional<CursorPlace> keptCursor);

  TerminalStyle style_;
  SignalHandlers signals_;
  std::optional<RawMode> rawMode_;
  // The output when it is a terminal, otherwise -1.
  int terminalOutputFd_;
  std::unique_ptr<ScreenOutput> output_;
  KeyInput input_;
};

}  // namespace vexlin
