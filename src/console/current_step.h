#pragma once

namespace vexlin {

// The number of the last step begun, reported by the error screen as the
// location of a failure. One object per run, passed to whatever marks steps.
struct CurrentStep {
  int number = 0;
  void mark(int step) { number = step; }
};

}  // namespace vexlin
