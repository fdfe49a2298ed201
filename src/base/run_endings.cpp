/*
 * Turns failures into exceptions and a caught platform failure into one line on standard error.
 */
#include "base/run_endings.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace vexlin {

void raiseFailure(int number) { throw Failure{number}; }

// Call this before anything else can change errno.
void throwPlatformFailure(std::string_view what) { throw PlatformFailure{what, errno}; }

void reportPlatformFailure(const PlatformFailure& failure) {
  std::string line = "vexlin: ";
  line += failure.what;
  line += ": ";
  line += std::strerror(failure.error);
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace vexlin
