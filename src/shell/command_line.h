#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vexlin {

// Where --help says the manual is: installed (man vexlin), or as a file
// beside the program, as the release's archives hold it.
enum class ManualPlace { installed, besideProgram };

// The name the program was called by, for the texts that tell what to type:
// the first argument's base name, without a .exe or .js (which Windows and
// node add themselves); "vexlin" when there is none.
std::string calledName(std::span<const char* const> arguments);

// --help's text for a program called by that name.
std::string usageText(std::string_view name, ManualPlace manual);

// The command line, the program's name first, in the manner of the GNU
// standards. No argument starts the run (empty result). Every argument must
// be understood: --help or -h, --version or -V, and -- which ends the
// options; the program takes no operands, so anything else, before or after
// --, is an error whatever comes with it: the first such argument is named
// on standard error, quoted as messages quote outside bytes, with the
// command that shows the help, status 2. Otherwise the first option
// answers: --help prints the usage (the manual's place is the build's,
// VEXLIN_MANUAL_BESIDE_PROGRAM), --version the version, the copyright and
// the licence, each on standard output with status 0.
std::optional<int> answerCommandLine(std::span<const char* const> arguments);

}  // namespace vexlin
