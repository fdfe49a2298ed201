#pragma once

#include <string_view>

namespace vexlin {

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
