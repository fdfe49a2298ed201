#include "console/console.h"
#include "shell/command_line.h"
#include "shell/run_program.h"
#ifdef _WIN32
#include "windows/console_front_end.h"
#else
#include <unistd.h>

#include <cstdio>
#include <string_view>

#include "base/run_endings.h"
#include "posix/front_end.h"
#include "posix/signals.h"
#include "posix/terminal_capabilities.h"
#endif

namespace {

// Runs the program on a front end, through either of its endings.
template <typename FrontEnd>
int runOn(FrontEnd& frontEnd) {
  try {
    const int status = vexlin::runProgram(frontEnd, frontEnd);
    frontEnd.endRun();
    return status;
  } catch (const vexlin::InputEnded&) {
    return frontEnd.endAfterInputEnded();
  }
}

#ifndef _WIN32
constexpr std::string_view cursorNeededMessage =
    "vexlin: this terminal cannot place its cursor, which vexlin needs to draw its screen; "
    "on a pipe (vexlin < keys | cat) it writes the screens as plain text\n";
// Distinct from the end of input (1): the run never started.
constexpr int unusableTerminalStatus = 2;
#endif

}  // namespace

// Standard input and output pick the front end: a terminal (a console on
// Windows) or a pipe each.
int main(int argc, char* argv[]) {
#ifdef _WIN32
  vexlin::useBinaryStandardStreams();
#endif
  if (const auto status = vexlin::answerCommandLine({argv + 1, argv + argc})) return *status;
#ifdef _WIN32
  vexlin::ConsoleFrontEnd frontEnd;
  return runOn(frontEnd);
#else
  vexlin::openMissingStandardStreams();
  const vexlin::TerminalCapabilities capabilities = vexlin::readTerminalCapabilities();
  // A terminal that cannot place its cursor is left as it is.
  if (::isatty(STDOUT_FILENO) && !capabilities.cursorAddressing) {
    std::fwrite(cursorNeededMessage.data(), 1, cursorNeededMessage.size(), stderr);
    return unusableTerminalStatus;
  }
  try {
    vexlin::FrontEnd frontEnd(STDIN_FILENO, STDOUT_FILENO, capabilities);
    return runOn(frontEnd);
  } catch (const vexlin::PlatformFailure& failure) {
    // Told once the front end has put the terminal back.
    vexlin::reportPlatformFailure(failure);
    return vexlin::platformFailureStatus;
  }
#endif
}
