#include "base/run_endings.h"
#include "shell/command_line.h"
#include "shell/run_program.h"
#include "web/pipe_front_end.h"

// The node program: the same command line and the same bytes on pipes as
// the POSIX program.
int main(int argc, char* argv[]) {
  if (const auto status = vexlin::answerCommandLine({argv + 1, argv + argc})) return *status;
  try {
    vexlin::PipeFrontEnd frontEnd;
    try {
      const int status = vexlin::runProgram(frontEnd, frontEnd);
      frontEnd.endRun();
      return status;
    } catch (const vexlin::InputEnded&) {
      return frontEnd.endAfterInputEnded();
    }
  } catch (const vexlin::PlatformFailure& failure) {
    vexlin::reportPlatformFailure(failure);
    return vexlin::platformFailureStatus;
  }
}
