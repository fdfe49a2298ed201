#include "console/console.h"
#include "shell/command_line.h"
#include "shell/run_program.h"
#ifdef _WIN32
#include "windows/console_front_end.h"
#else
#include <unistd.h>

#include "terminal/front_end.h"
#include "terminal/platform_failure.h"
#include "terminal/signals.h"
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
  try {
    vexlin::FrontEnd frontEnd(STDIN_FILENO, STDOUT_FILENO);
    return runOn(frontEnd);
  } catch (const vexlin::PlatformFailure& failure) {
    // Told once the front end has put the terminal back.
    vexlin::reportPlatformFailure(failure);
    return vexlin::platformFailureStatus;
  }
#endif
}
