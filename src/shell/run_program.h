#pragma once

#include "base/run_endings.h"
#include "console/console.h"

namespace vexlin {

// The whole run, from start-up to step 1500. Yields the exit status: 0 when
// the user quits, non-zero after a failure that is not taken over. The end
// of input leaves as InputEnded.
int runProgram(KeySource& keys, Display& display);

}  // namespace vexlin
