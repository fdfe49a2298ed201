// A screen that cannot be written ends the run at the first failed write,
// keys still queued or not: never a run that goes on blind and ends with
// status 0.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <string>

#include "support/e2e/pipe_run.h"
#include "support/e2e/screens.h"
#include "support/e2e/terminal_view.h"

namespace vexlin::test_support {
namespace {

// Keys for a whole run: to the menu, an invalid choice many times, then 3.
std::string wholeRunKeys() {
  std::string keys = "\r\r";
  for (int round = 0; round < 200; ++round) keys += "4\r";
  return keys + "3\r";
}

PipeStart outputTo(const std::string& path) {
  PipeStart start;
  start.outputPath = path;
  return start;
}

PipeStart withoutOutput() {
  PipeStart start;
  start.withoutOutput = true;
  return start;
}

PipeStart outputReaderGone(bool ignoreBrokenPipe) {
  PipeStart start;
  start.outputReaderGone = true;
  start.ignoreBrokenPipe = ignoreBrokenPipe;
  return start;
}

struct FailingOutput {
  const char* name;
  PipeStart start;
  std::string errors;  // empty: the run ends by SIGPIPE
  // The Windows program under wine, where no signal ends a program on a
  // pipe without a reader: it fails as the POSIX program's does.
  bool windows = false;
};
void PrintTo(const FailingOutput& output, std::ostream* os) { *os << output.name; }

class FailingPipeOutput : public testing::TestWithParam<FailingOutput> {};

TEST_P(FailingPipeOutput, EndsTheRunAtTheFirstFailedWrite) {
  if (GetParam().windows && windowsBinary().empty()) {
    GTEST_SKIP() << "VEXLIN_WINDOWS_PROGRAM names no Windows program";
  }
  const PipeRun run = GetParam().windows
                          ? runWindowsWithPipes(wholeRunKeys(), GetParam().start)
                          : runWithPipes(vexlinBinary(), wholeRunKeys(), GetParam().start);
  EXPECT_EQ(run.errors, GetParam().errors);
  if (GetParam().errors.empty()) {
    EXPECT_TRUE(WIFSIGNALED(run.status) && WTERMSIG(run.status) == SIGPIPE) << run.status;
  } else {
    ASSERT_TRUE(WIFEXITED(run.status)) << run.status;
    EXPECT_EQ(WEXITSTATUS(run.status), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, FailingPipeOutput,
    testing::Values(FailingOutput{"FullDevice", outputTo("/dev/full"),
                                  "vexlin: cannot write the screen: No space left on device\n"},
                    FailingOutput{"ReaderGoneWithBrokenPipeIgnored", outputReaderGone(true),
                                  "vexlin: cannot write the screen: Broken pipe\n"},
                    FailingOutput{"ReaderGoneEndsByTheSignal", outputReaderGone(false), ""},
                    // No descriptor there at all, rather than one on /dev/null.
                    FailingOutput{"ClosedOutput", withoutOutput(),
                                  "vexlin: cannot write the screen: Bad file descriptor\n"},
                    FailingOutput{"WindowsFullDevice", outputTo("/dev/full"),
                                  "vexlin: cannot write the screen: No space left on device\n",
                                  true},
                    FailingOutput{"WindowsReaderGone", outputReaderGone(false),
                                  "vexlin: cannot write the screen: Broken pipe\n", true}),
    [](const auto& info) { return std::string(info.param.name); });

// Waits for the end of a run in a terminal whose screen cannot be written:
// status 1, the message, and the terminal's modes as they were.
void expectEndWithModesBack(PtySession& session, const std::string& message) {
  const std::optional<int> status = session.waitStatus();
  ASSERT_TRUE(status) << "still running";
  ASSERT_TRUE(WIFEXITED(*status)) << *status;
  EXPECT_EQ(WEXITSTATUS(*status), 1);
  EXPECT_EQ(session.errors(), message);
  EXPECT_TRUE(sameModes(session.slaveModes(), session.initialModes()));
}

// Keys read from the terminal in raw mode, the screen going nowhere: the
// terminal gets its modes back before the message.
TEST(FailingTerminalRun, ScreenOnAFullDeviceEndsWithTheMessageAndTheModesBack) {
  PtySession::Options options;
  options.outputPath = "/dev/full";
  options.errorsToPipe = true;
  PtySession session(vexlinBinary(), options);
  expectEndWithModesBack(session, "vexlin: cannot write the screen: No space left on device\n");
}

// The terminal on the input only: its modes are not touched, nor is
// anything written to it.
TEST(FailingTerminalRun, ClosedOutputEndsAtOnceWithTheTerminalUntouched) {
  PtySession::Options options;
  options.withoutOutput = true;
  options.errorsToPipe = true;
  PtySession session(vexlinBinary(), options);
  expectEndWithModesBack(session, "vexlin: cannot write the screen: Bad file descriptor\n");
  session.readFor(std::chrono::milliseconds(0));
  EXPECT_EQ(session.output(), "");
}

// Standard error closed is no failure: there is only nothing to tell it.
TEST(ClosedStandardError, LeavesTheRunAsItIs) {
  PipeStart start;
  start.withoutErrors = true;
  const PipeRun run = runWithPipes(vexlinBinary(), "\r\r3\r", start);
  ASSERT_TRUE(WIFEXITED(run.status)) << run.status;
  EXPECT_EQ(WEXITSTATUS(run.status), 0);
  EXPECT_EQ(linesOf(lastSnapshot(run.output)).at(menuPromptLine - 1), menuPromptRow + " 3");
}

}  // namespace
}  // namespace vexlin::test_support
