// The program under the limits a user or a service may set on it: an
// address space too small for it, at start or once it is drawing; a stack
// too small for the terminal's set-up.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <optional>
#include <string>

#include "base/run_endings.h"
#include "support/e2e/pipe_run.h"
#include "support/e2e/screens.h"
#include "support/e2e/terminal_view.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VEXLIN_TEST_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VEXLIN_TEST_ADDRESS_SANITIZER 1
#endif

namespace vexlin::test_support {
namespace {

constexpr rlim_t kilobyte = 1024;
const std::string keysOfAWholeRun = "\r\r3\r";

struct Ending {
  int status;  // the wait status
  std::string errors;
};

// The dynamic loader's failures end with 127, which the program never
// gives (a library it cannot map), or, in glibc's loader, as a crash before
// a word is written (no room for the first thread's storage: at one limit
// for the libc++ build). The sweep takes either only below every limit at
// which the program ran.
bool loaderRefused(const Ending& ending) {
  const bool crashedSilently = WIFSIGNALED(ending.status) && WTERMSIG(ending.status) == SIGSEGV &&
                               ending.errors.empty();
  return (WIFEXITED(ending.status) && WEXITSTATUS(ending.status) == 127) || crashedSilently;
}

// The address space limits from too small for the loader up to where the
// run goes through, in steps of 16 KB: memory runs out at every step of the
// start on the way, and the run must end with the message wherever it does.
// `run` runs the program once under a limit and checks what it can of the
// ending; the sweep stops after a megabyte of whole runs.
void sweepAddressSpaceLimits(const std::function<Ending(rlim_t)>& run) {
#ifdef VEXLIN_TEST_ADDRESS_SANITIZER
  GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit here leaves";
#endif
  bool programRan = false;
  int outOfMemory = 0;
  int wholeInARow = 0;
  for (rlim_t limit = 2048 * kilobyte; wholeInARow < 64 && limit < 256 * 1024 * kilobyte;
       limit += 16 * kilobyte) {
    const Ending ending = run(limit);
    if (loaderRefused(ending)) {
      ASSERT_FALSE(programRan) << "the loader refused " << limit / kilobyte << " KB";
      continue;
    }
    programRan = true;
    if (WIFEXITED(ending.status) && WEXITSTATUS(ending.status) == successStatus) {
      ++wholeInARow;
      continue;
    }
    wholeInARow = 0;
    ++outOfMemory;
    ASSERT_TRUE(WIFEXITED(ending.status) && WEXITSTATUS(ending.status) == outOfMemoryStatus)
        << limit / kilobyte << " KB: wait status " << ending.status << ", " << ending.errors;
    ASSERT_EQ(ending.errors, outOfMemoryMessage) << limit / kilobyte << " KB";
  }
  EXPECT_GT(outOfMemory, 0) << "no limit ran out of memory";
  EXPECT_EQ(wholeInARow, 64) << "no limit let the run through";
}

TEST(OutOfMemory, OnAPipeEndsTheRunWithTheMessageWhereverItComes) {
  sweepAddressSpaceLimits([](rlim_t limit) {
    PipeStart start;
    start.posixOnly = true;
    start.limits = {{RLIMIT_AS, limit, std::nullopt}};
    const PipeRun run = runWithPipes(vexlinBinary(), keysOfAWholeRun, start);
    return Ending{run.status, run.errors};
  });
}

// A paste at the title prompt, with the screen drawn: the terminal is put
// back before the message.
TEST(OutOfMemory, AtATerminalPutsTheTerminalBackFirst) {
  int drawnBeforeTheEnd = 0;
  sweepAddressSpaceLimits([&](rlim_t limit) {
    PtySession::Options options;
    options.errorsToPipe = true;
    options.limits = {{RLIMIT_AS, limit, std::nullopt}};
    PtySession session(vexlinBinary(), options);
    session.send(std::string(64 * 1024, '7') + keysOfAWholeRun);
    const std::optional<int> status = session.waitStatus();
    EXPECT_TRUE(status) << limit / kilobyte << " KB: still running";
    if (!status) return Ending{-1, {}};
    session.readFor(std::chrono::milliseconds(0));
    EXPECT_TRUE(sameModes(session.slaveModes(), session.initialModes())) << limit / kilobyte;
    const Ending ending{*status, session.errors()};
    if (!session.output().empty() && ending.errors == outOfMemoryMessage) ++drawnBeforeTheEnd;
    return ending;
  });
#ifndef VEXLIN_TEST_ADDRESS_SANITIZER
  EXPECT_GT(drawnBeforeTheEnd, 0) << "memory never ran out once the screen was drawn";
#endif
}

constexpr rlim_t smallStack = 64 * kilobyte;

// The soft limit is raised to what the set-up needs: the whole run goes through.
TEST(SmallStack, IsRaisedWhereTheHardLimitAllows) {
  PtySession::Options options;
  options.limits = {{RLIMIT_STACK, smallStack, std::nullopt}};
  TerminalView view(options);
  ASSERT_TRUE(view.waitForRow(titlePromptLine, titlePromptRow)) << view.screenText();
  view.session().send("\r\r");
  ASSERT_TRUE(view.waitForRow(menuPromptLine, menuPromptRow)) << view.screenText();
  view.session().send("3\r");
  const std::optional<int> status = view.session().waitStatus();
  ASSERT_TRUE(status) << "still running";
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == successStatus) << *status;
}

// A hard limit below it: the run never starts, and the terminal is as it was.
TEST(SmallStack, EndsWithTheMessageWhereTheHardLimitHoldsItDown) {
  PtySession::Options options;
  options.errorsToPipe = true;
  options.limits = {{RLIMIT_STACK, smallStack, smallStack}};
  PtySession session(vexlinBinary(), options);
  const std::optional<int> status = session.waitStatus();
  ASSERT_TRUE(status) << "still running";
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == stackTooSmallStatus) << *status;
  EXPECT_EQ(session.errors(), stackTooSmallMessage);
  EXPECT_EQ(session.output(), "");
  EXPECT_TRUE(sameModes(session.slaveModes(), session.initialModes()));
}

// A pipe needs no terminal description, nor the stack that reading one takes.
TEST(SmallStack, IsEnoughForAPipe) {
  PipeStart start;
  start.posixOnly = true;
  start.limits = {{RLIMIT_STACK, smallStack, smallStack}};
  const PipeRun run = runWithPipes(vexlinBinary(), keysOfAWholeRun, start);
  EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == successStatus) << run.status;
  EXPECT_EQ(run.errors, "");
}

}  // namespace
}  // namespace vexlin::test_support
