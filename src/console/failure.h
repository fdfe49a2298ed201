#pragma once

namespace vexlin {

enum FailureNumber : int {
  illegalFunctionCall = 5,
  overflowFailure = 6,
  divisionByZero = 11,
};

// A failure abandons the work under way; only the main loop catches it.
struct Failure {
  int number;
};

[[noreturn]] void raiseFailure(int number);

}  // namespace vexlin
