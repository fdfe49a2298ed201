#include <unistd.h>

#include "console/console.h"
#include "shell/command_line.h"
#include "shell/run_program.h"
#include "terminal/front_end.h"
#include "terminal/platform_failure.h"
#include "terminal/signals.h"

// Standard input and output pick the front end: a terminal or a pipe each.
int main(int argc, char* argv[]) {
  if (const auto status = vexlin::answerCommandLine({argv + 1, argv + argc})) return *status;
  vexlin::openMissingStandardStreams();
  try {
    vexlin::FrontEnd frontEnd(STDIN_FILENO, STDOUT_FILENO);
    try {
      const int status = vexlin::runProgram(frontEnd, frontEnd);
      frontEnd.endRun();
      return status;
    } catch (const vexlin::InputEnded&) {
      return frontEnd.endAfterInputEnded();
    }
  } catch (const vexlin::PlatformFailure& failure) {
    // Told once the front end has put the terminal back.
    vexlin::reportPlatformFailure(failure);
    return vexlin::platformFailureStatus;
  }
}
