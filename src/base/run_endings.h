#pragma once

#include <string_view>

namespace vexlin {

// Every way a run ends, and the exit status each gives. The statuses are
// the ones the README's exit-status table tells the user.

// Option 3 of the menu ended the run, or the command line was answered.
inline constexpr int successStatus = 0;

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

// A failure that the error screen could not take over ends the run.
inline constexpr int unrecoveredFailureStatus = 1;

// Thrown when the keyboard reports the end of input; ends the run. The
// front end then says so on standard error and the run fails.
struct InputEnded {};
inline constexpr std::string_view inputEndedMessage = "vexlin: the keyboard input ended\n";
inline constexpr int inputEndedStatus = 1;

// A platform call failed in a way the run cannot go on from: thrown where
// it failed, caught once the front end has put the terminal back, and told
// on standard error as one line.
struct PlatformFailure {
  std::string_view what;  // what could not be done, such as screenWriteFailure
  int error;              // the errno of the call
};

inline constexpr int platformFailureStatus = 1;

// What every front end says when the screen cannot be written, and when
// the keyboard cannot be waited for or read (which is no end of input).
inline constexpr std::string_view screenWriteFailure = "cannot write the screen";
inline constexpr std::string_view keyboardWaitFailure = "cannot wait for the keyboard";
inline constexpr std::string_view keyboardReadFailure = "cannot read the keyboard";

// Memory ran out, wherever in the run: it ends as a platform failure
// does, the terminal put back first.
inline constexpr std::string_view outOfMemoryMessage = "vexlin: out of memory\n";
inline constexpr int outOfMemoryStatus = platformFailureStatus;

// Throws a PlatformFailure with the errno the failed call left.
[[noreturn]] void throwPlatformFailure(std::string_view what);

// "vexlin: <what>: <reason>" and a line end on standard error.
void reportPlatformFailure(const PlatformFailure& failure);

// A command line that is not understood: the run never starts.
inline constexpr int misuseStatus = 2;

// A terminal that cannot place its cursor: the run never starts, and
// nothing of the terminal is changed.
inline constexpr int unusableTerminalStatus = 2;

// A stack limit (ulimit -s) too small to set up the terminal, which the
// hard limit does not let the program raise: the run never starts, and
// nothing of the terminal is changed.
inline constexpr std::string_view stackTooSmallMessage =
    "vexlin: the stack limit (ulimit -s) is too small to set up the terminal\n";
inline constexpr int stackTooSmallStatus = 1;

// Ctrl-C, Ctrl-Break or closing the window on Windows, which ends a console
// process with this status (STATUS_CONTROL_C_EXIT). On POSIX an ending
// signal ends the process by the signal itself.
inline constexpr unsigned interruptedStatus = 0xC000013A;

}  // namespace vexlin
