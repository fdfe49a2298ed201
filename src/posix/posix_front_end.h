#pragma once

#include <memory>
#include <optional>

#include "posix/signals.h"
#include "posix/terminal_capabilities.h"
#include "posix/terminal_input.h"
#include "posix/terminal_output.h"
#include "terminal/front_end.h"
#include "terminal/terminal_style.h"

namespace vexlin {

// The program's keyboard and display on its standard streams. A terminal
// on the input is read key by key in raw mode, a pipe byte by byte; a
// terminal on the output shows the screen, a pipe gets plain-text
// snapshots. The ending signals and the stops (Ctrl-Z, TTIN, TTOU)
// restore the terminal and end or stop the process as the signal would, in
// their handlers; the others are dealt with in the wait for keys: the way
// on from a stop or a resize takes the terminal again and redraws, once for
// a whole burst of resizes.
class PosixFrontEnd final : public FrontEnd {
 public:
  // `capabilities` describe the terminal on the output, when it is one.
  PosixFrontEnd(int inputFd, int outputFd, const TerminalCapabilities& capabilities);
  // Leaving any other way than through the two endings (a platform
  // failure) restores the terminal as an interrupted run does.
  ~PosixFrontEnd();
  PosixFrontEnd(const PosixFrontEnd&) = delete;
  PosixFrontEnd& operator=(const PosixFrontEnd&) = delete;

 private:
  PosixFrontEnd(int inputFd, int outputFd, const TerminalStyle& style,
                std::unique_ptr<SignalHandlers> signals);

  void waitForKeys() override;
  void putBack(std::optional<CursorPlace> keptCursor) override;
  void takeTerminal();
  void handleSignals();

  std::unique_ptr<SignalHandlers> signals_;
  std::optional<RawMode> rawMode_;
  // The output when it is a terminal, otherwise -1.
  int terminalOutputFd_;
  KeyInput input_;
};

}  // namespace vexlin
