#pragma once

#include <optional>
#include <span>

namespace vexlin {

// The command line, in the manner of the GNU standards. No argument starts
// the run (empty result). Every argument must be understood: --help or -h,
// --version or -V, and -- which ends the options; the program takes no
// operands, so anything else, before or after --, is an error whatever
// comes with it: the first such argument is named on standard error, quoted
// as messages quote outside bytes, with status 2. Otherwise the first
// option answers: --help prints the usage, --version the version, the
// copyright and the licence, each on standard output with status 0.
std::optional<int> answerCommandLine(std::span<const char* const> arguments);

}  // namespace vexlin
