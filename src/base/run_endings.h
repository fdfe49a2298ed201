#pragma once

#include <string_view>

namespace vexlin {

// Thrown when the keyboard reports the end of input; ends the run. The
// front end then says so on standard error and the run fails.
struct InputEnded {};
inline constexpr std::string_view inputEndedMessage = "vexlin: the keyboard input ended\n";
inline constexpr int inputEndedStatus = 1;

// A platform call failed in a way the run cannot go on from: thrown where
// it failed, caught by main once the front end has put the terminal back,
// and told on standard error as one line.
struct PlatformFailure {
  std::string_view what;  // what could not be done, such as "cannot write the screen"
  int error;              // the errno of the call
};

constexpr int platformFailureStatus = 1;

// Throws a PlatformFailure with the errno the failed call left.
[[noreturn]] void throwPlatformFailure(std::string_view what);

// "vexlin: <what>: <reason>" and a line end on standard error.
void reportPlatformFailure(const PlatformFailure& failure);

}  // namespace vexlin
