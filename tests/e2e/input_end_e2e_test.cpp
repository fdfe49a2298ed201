// Every way the keyboard input can end before the run does: the input pipe
// of a program on a terminal reaching its end, the terminal hanging up, and
// an input pipe ending with the output on a pipe too; and an input that
// cannot be read, which is no end.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/e2e/pipe_run.h"
#include "support/e2e/screens.h"
#include "support/e2e/terminal_view.h"

namespace vexlin::test_support {
namespace {

// What a run whose input ended left behind.
struct EndedRun {
  int status = -1;
  std::string errors;
  // The last screen's rows; none once the terminal has hung up.
  std::optional<std::vector<std::string>> lastScreen;
  // Whether the terminal has its modes from before the run back and shows
  // the cursor; none when no terminal is left to ask.
  std::optional<bool> terminalPutBack;
};

EndedRun throughPipes(std::string_view input, const PipeStart& start = {}) {
  const PipeRun run = runWithPipes(vexlinBinary(), input, start);
  return {run.status, run.errors, linesOf(lastSnapshot(run.output)), std::nullopt};
}

// The helper that starts the Windows program with no standard input
// handle (see scripts/windows-check); empty when the run names none.
std::string withoutInputHelper() {
  const char* helper = std::getenv("VEXLIN_WINDOWS_WITHOUT_INPUT");
  return helper != nullptr && !windowsBinary().empty() ? helper : "";
}

// The Windows program with no standard input handle at all: as with a
// closed descriptor on POSIX, its input has ended.
EndedRun windowsWithoutAnInputHandle() {
  PipeStart start;
  start.windowsStarter = withoutInputHelper();
  const PipeRun run = runWindowsWithPipes("", start);
  return {run.status, run.errors, linesOf(lastSnapshot(run.output)), std::nullopt};
}

// The keys come from a pipe that ends after "ab"; the screen is on a terminal.
EndedRun inputPipeEndingAtATerminal() {
  PtySession::Options options;
  options.inputFromPipe = true;
  options.errorsToPipe = true;
  TerminalView view(options);
  if (!view.waitForRow(titlePromptLine, titlePromptRow)) return {};
  view.session().send("ab");
  view.session().closeInput();
  EndedRun ended;
  ended.status = view.session().waitStatus().value_or(-1);
  view.catchUp();
  ended.errors = view.session().errors();
  std::vector<std::string> rows;
  for (int row = 1; row <= view.screen().rows(); ++row) rows.push_back(view.rowText(row));
  ended.lastScreen = rows;
  ended.terminalPutBack = sameModes(view.session().slaveModes(), view.session().initialModes()) &&
                          view.screen().cursorVisible();
  return ended;
}

// With SIGHUP ignored, as under nohup, only the reading finds the hang-up.
EndedRun terminalHangingUp() {
  PtySession::Options options;
  options.ignoredSignals = {SIGHUP};
  options.errorsToPipe = true;
  TerminalView view(options);
  if (!view.waitForRow(titlePromptLine, titlePromptRow)) return {};
  view.session().hangUp();
  EndedRun ended;
  ended.status = view.session().waitStatus().value_or(-1);
  ended.errors = view.session().errors();
  return ended;
}

struct InputEnd {
  const char* name;
  std::function<EndedRun()> run;
  // What the last screen shows at `promptLine`; none when it cannot be read.
  int promptLine;
  std::optional<std::string> promptRow;
  std::optional<bool> terminalPutBack;
  // The Windows program under wine, through a helper of its tests.
  bool windows = false;
};
void PrintTo(const InputEnd& end, std::ostream* os) { *os << end.name; }

class InputEnding : public testing::TestWithParam<InputEnd> {};

TEST_P(InputEnding, SaysSoAndEndsWithStatusOne) {
  if (GetParam().windows && withoutInputHelper().empty()) {
    GTEST_SKIP() << "VEXLIN_WINDOWS_WITHOUT_INPUT names no helper";
  }
  const EndedRun run = GetParam().run();
  ASSERT_TRUE(WIFEXITED(run.status)) << run.status;
  EXPECT_EQ(WEXITSTATUS(run.status), 1);
  EXPECT_EQ(run.errors, "vexlin: the keyboard input ended\n");
  EXPECT_EQ(run.terminalPutBack, GetParam().terminalPutBack);
  ASSERT_EQ(run.lastScreen.has_value(), GetParam().promptRow.has_value());
  if (!run.lastScreen) return;
  ASSERT_EQ(run.lastScreen->size(), 25u);
  EXPECT_EQ((*run.lastScreen)[GetParam().promptLine - 1], *GetParam().promptRow);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, InputEnding,
    testing::Values(
        // Leaving the cursor below the screen moved the screen up one row.
        InputEnd{"InputPipeOfATerminal", inputPipeEndingAtATerminal, titlePromptLine - 1,
                 titlePromptRow + " ab", true},
        InputEnd{"TerminalHangsUp", terminalHangingUp, 0, std::nullopt, std::nullopt},
        InputEnd{"EmptyPipe", [] { return throughPipes(""); }, titlePromptLine, titlePromptRow,
                 std::nullopt},
        InputEnd{"PipeAtTheInstructions", [] { return throughPipes("\r"); }, titlePromptLine,
                 instructionPromptRow, std::nullopt},
        InputEnd{"PipeInTheMiddleOfAnEntry", [] { return throughPipes("\r\r2"); }, menuPromptLine,
                 menuPromptRow + " 2", std::nullopt},
        // Nothing may take the place of the missing input.
        InputEnd{"NoStandardInput",
                 [] {
                   PipeStart start;
                   start.withoutInput = true;
                   return throughPipes("", start);
                 },
                 titlePromptLine, titlePromptRow, std::nullopt},
        InputEnd{"WindowsWithoutAnInputHandle", windowsWithoutAnInputHandle, titlePromptLine,
                 titlePromptRow, std::nullopt, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct UnreadableInput {
  const char* name;
  const char* path;
  int flags;
  std::string errors;
  // The Windows program under wine: no end of input either.
  bool windows = false;
};
void PrintTo(const UnreadableInput& input, std::ostream* os) { *os << input.name; }

class InputReadError : public testing::TestWithParam<UnreadableInput> {};

TEST_P(InputReadError, IsToldWithItsReasonAndEndsWithStatusOne) {
  if (GetParam().windows && windowsBinary().empty()) {
    GTEST_SKIP() << "VEXLIN_WINDOWS_PROGRAM names no Windows program";
  }
  PipeStart start;
  start.inputPath = GetParam().path;
  start.inputFlags = GetParam().flags;
  const PipeRun run =
      GetParam().windows ? runWindowsWithPipes("", start) : runWithPipes(vexlinBinary(), "", start);
  ASSERT_TRUE(WIFEXITED(run.status)) << run.status;
  EXPECT_EQ(WEXITSTATUS(run.status), 1);
  EXPECT_EQ(run.errors, GetParam().errors);
  EXPECT_EQ(linesOf(lastSnapshot(run.output)).at(titlePromptLine - 1), titlePromptRow);
}

INSTANTIATE_TEST_SUITE_P(
    Causes, InputReadError,
    testing::Values(UnreadableInput{"Directory", "/", O_RDONLY,
                                    "vexlin: cannot read the keyboard: Is a directory\n"},
                    UnreadableInput{"OpenForWritingOnly", "/dev/null", O_WRONLY,
                                    "vexlin: cannot read the keyboard: Bad file descriptor\n"},
                    // Windows reads a directory as a call the handle has not.
                    UnreadableInput{"WindowsDirectory", "/", O_RDONLY,
                                    "vexlin: cannot read the keyboard: Invalid argument\n", true},
                    UnreadableInput{"WindowsOpenForWritingOnly", "/dev/null", O_WRONLY,
                                    "vexlin: cannot read the keyboard: Bad file descriptor\n",
                                    true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vexlin::test_support
