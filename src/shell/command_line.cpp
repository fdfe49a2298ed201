#include "shell/command_line.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "base/run_endings.h"

namespace vexlin {

namespace {

constexpr std::string_view version = "vexlin " VEXLIN_VERSION "\n";

constexpr std::string_view usage = R"(Usage: vexlin [OPTION]
A calculator for two-lens laser beam expanders, in the thin-lens
approximation: the lens separation for a range of back focal lengths, and
the beam diameter at any distance from the input aperture. It runs on an
80x25 text screen and asks for each value at a prompt.

  -h, --help     print this help and exit
  -V, --version  print the version and exit

Keys: Enter ends an entry, and Enter alone keeps the value in brackets.
Backspace or Left arrow takes back the last character, Esc the whole entry.
Ctrl-C ends the program and Ctrl-Z stops it, as usual.

Pipe mode: when standard input is not a terminal, the keys are read from it
(a CR, an LF or CR LF is one Enter). When standard output is not a
terminal, the screen is written there as plain text at each prompt and
pause, and at the end.

Environment: TERM names the terminal, whose terminfo entry tells how to
draw on it; NO_COLOR set and not empty draws without colour;
COLORTERM=truecolor (or 24bit) gives the exact colours; ESCDELAY is how
many milliseconds tell a lone Esc from a key's sequence (100 by default);
a UTF-8 locale (LC_ALL, LC_CTYPE, LANG) shows the PC glyphs of the codes.

Exit status: 0 when option 3 of the menu ends the run, 1 when the input
ends first or the screen cannot be written, 2 for a command line not
understood or a terminal that cannot place its cursor.

The manual: man vexlin
)";

// Standard output may be a full disk or a closed pipe: that is no success.
int print(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  if (std::fflush(stdout) == 0) return successStatus;
  std::fprintf(stderr, "vexlin: cannot write: %s\n", std::strerror(errno));
  return platformFailureStatus;
}

}  // namespace

std::optional<int> answerCommandLine(std::span<const char* const> arguments) {
  for (const std::string_view argument : arguments) {
    if (argument == "--help" || argument == "-h") return print(usage);
    if (argument == "--version" || argument == "-V") return print(version);
    std::fprintf(stderr, "vexlin: unrecognized argument '%.*s'\nTry 'vexlin --help'.\n",
                 static_cast<int>(argument.size()), argument.data());
    return misuseStatus;
  }
  return std::nullopt;
}

}  // namespace vexlin
