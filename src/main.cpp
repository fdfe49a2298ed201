#include <unistd.h>

#include <cstdio>
#include <string_view>

#include "console/console.h"
#include "shell/command_line.h"
#include "shell/run_program.h"
#include "terminal/front_end.h"
#include "terminal/signals.h"
#include "terminal/terminal_capabilities.h"

namespace {

constexpr std::string_view cursorNeededMessage =
    "vexlin: this terminal cannot place its cursor, which vexlin needs to draw its screen; "
    "on a pipe (vexlin < keys | cat) it writes the screens as plain text\n";
// Distinct from the end of input (1): the run never started.
constexpr int unusableTerminalStatus = 2;

}  // namespace

// Standard input and output pick the front end: a terminal or a pipe each.
int main(int argc, char* argv[]) {
  if (const auto status = vexlin::answerCommandLine({argv + 1, argv + argc})) return *status;
  vexlin::openMissingStandardStreams();
  const vexlin::TerminalCapabilities capabilities = vexlin::readTerminalCapabilities();
  // A terminal that cannot place its cursor is left as it is.
  if (::isatty(STDOUT_FILENO) && !capabilities.cursorAddressing) {
    std::fwrite(cursorNeededMessage.data(), 1, cursorNeededMessage.size(), stderr);
    return unusableTerminalStatus;
  }
  vexlin::FrontEnd frontEnd(STDIN_FILENO, STDOUT_FILENO, capabilities);
  try {
    const int status = vexlin::runProgram(frontEnd, frontEnd);
    frontEnd.endRun();
    return status;
  } catch (const vexlin::InputEnded&) {
    return frontEnd.endAfterInputEnded();
  }
}
