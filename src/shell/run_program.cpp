#include "shell/run_program.h"

namespace vexlin {

int runProgram(KeySource&, Display&) { return 0; }

}  // namespace vexlin
