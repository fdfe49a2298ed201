#pragma once

#include <optional>
#include <span>

namespace vexlin {

// The command line, in the manner of the GNU standards. No argument starts
// the run (empty result). An argument not understood is an error whatever
// comes with it: the first one is named on standard error, quoted as
// messages quote outside bytes, with status 2. Otherwise the first argument
// answers: --help or -h prints the usage, --version or -V the version, each
// on standard output with status 0.
std::optional<int> answerCommandLine(std::span<const char* const> arguments);

}  // namespace vexlin
