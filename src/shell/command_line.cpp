/*
 * Answers a command line that wants information instead of a run, and turns away one that is not
 * understood. answerCommandLine sets the program's name aside, sorts the other arguments in one
 * pass and prints an answer only after that pass, so a bad argument wins over an earlier --help.
 * Answers leave through print, whose status becomes the result, while complaints go to standard
 * error. An empty result tells the caller to go on with the run.
 */
#include "shell/command_line.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "base/quoting.h"
#include "base/run_endings.h"

namespace vexlin {

namespace {

// VEXLIN_VERSION must expand to a string literal, because it is joined to its neighbours at
// compile time.
constexpr std::string_view version =
    "vexlin " VEXLIN_VERSION
    "\n"
    "Copyright (c) 2026 the vexlin authors\n"
    "License MIT: <https://opensource.org/licenses/MIT>. There is NO WARRANTY.\n";

// After the line "Usage: <name> [OPTION]", up to the line that names the manual.
constexpr std::string_view usageBody =
    R"(A calculator for two-lens laser beam expanders, in the thin-lens
approximation: the lens separation for a range of back focal lengths, and
the beam diameter at any distance from the input aperture. It runs on an
80x25 text screen and asks for each value at a prompt.

  -h, --help     print this help and exit
  -V, --version  print the version, copyright and licence and exit
  --             end the options; vexlin takes no other argument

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
ends first, the screen cannot be written, memory runs out or the stack is
too small, 2 for a command line not understood or a terminal that cannot
place its cursor.
)";

// The name without its folder, and without the suffix by which Windows
// (vexlin.exe) and node (vexlin.js) find the program: it is called without.
std::string_view baseNameOf(std::string_view called) {
  const std::size_t slash = called.find_last_of("/\\");
  // Without a separator the whole name stays. A path that ends in one leaves an empty name, which
  // calledName replaces.
  if (slash != std::string_view::npos) called.remove_prefix(slash + 1);
  for (const std::string_view suffix : {".exe", ".js"}) {
    // The strict comparison keeps a program named just ".exe" from losing its whole name. The loop
    // goes on after a match, so "vexlin.js.exe" loses both suffixes, but "vexlin.exe.js" only the
    // last.
    if (called.size() > suffix.size() && called.ends_with(suffix)) {
      called.remove_suffix(suffix.size());
    }
  }
  return called;
}

#ifdef VEXLIN_MANUAL_BESIDE_PROGRAM
constexpr ManualPlace builtManualPlace = ManualPlace::besideProgram;
#else
constexpr ManualPlace builtManualPlace = ManualPlace::installed;
#endif

// Standard output may be a full disk or a closed pipe: that is no success.
int print(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  // Bytes may still sit in the stream's buffer, so flushing here brings out a write error while a
  // status can still report it.
  if (std::fflush(stdout) == 0) return successStatus;
  std::fprintf(stderr, "vexlin: cannot write: %s\n", std::strerror(errno));
  return platformFailureStatus;
}

enum class Answer { usage, version };

// What an option asks to print; none for anything else.
std::optional<Answer> answerOf(std::string_view argument) {
  if (argument == "--help" || argument == "-h") return Answer::usage;
  if (argument == "--version" || argument == "-V") return Answer::version;
  return std::nullopt;
}

}  // namespace

std::string calledName(std::span<const char* const> arguments) {
  const std::string_view name =
      arguments.empty() || arguments[0] == nullptr ? "" : baseNameOf(arguments[0]);
  return std::string(name.empty() ? "vexlin" : name);
}

std::string usageText(std::string_view name, ManualPlace manual) {
  std::string text = "Usage: ";
  text.append(name).append(" [OPTION]\n").append(usageBody);
  // usageBody ends its last line itself, so the leading line break leaves an empty row before the
  // manual's line.
  text += manual == ManualPlace::installed ? "\nThe manual: man vexlin\n"
                                           : "\nThe manual, beside the program: man ./vexlin.1\n";
  return text;
}

std::optional<int> answerCommandLine(std::span<const char* const> arguments) {
  const std::string name = calledName(arguments);
  // An argument list may be empty, and subspan(1) of an empty span is undefined.
  if (!arguments.empty()) arguments = arguments.subspan(1);
  // Every argument is understood first, so that none is ignored: options
  // up to --, and no operand anywhere, since the program takes none.
  std::optional<Answer> answer;
  bool optionsEnded = false;
  for (const std::string_view argument : arguments) {
    // After -- nothing counts as an option, so "-- --help" falls through to the error, and so does
    // a second --.
    const std::optional<Answer> printed = optionsEnded ? std::nullopt : answerOf(argument);
    if (printed) {
      // The first option wins but the loop goes on: "-V -h" prints the version, "-V x" fails on x.
      if (!answer) answer = printed;
    } else if (!optionsEnded && argument == "--") {
      optionsEnded = true;
    } else {
      const std::string message = "vexlin: unrecognized argument " + quotedForMessage(argument) +
                                  "\nTry '" + name + " --help'.\n";
      std::fwrite(message.data(), 1, message.size(), stderr);
      return misuseStatus;
    }
  }
  if (!answer) return std::nullopt;
  // The usage string is a temporary that lives until print returns, so the view passed of it stays
  // valid.
  return print(*answer == Answer::usage ? usageText(name, builtManualPlace) : version);
}

}  // namespace vexlin
