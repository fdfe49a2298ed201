#pragma once

#include <optional>
#include <span>

namespace vexlin {

// The command line, in the manner of the GNU standards. No argument starts
// the run (empty result). Otherwise the arguments are taken in order:
// --help or -h prints the usage, --version or -V the version, each on
// standard output with status 0; -- ends the options, and the program takes
// no operands, so the first other argument, before or after --, is named on
// standard error with status 2.
std::optional<int> answerCommandLine(std::span<const char* const> arguments);

}  // namespace vexlin
