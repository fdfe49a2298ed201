#include "posix/signals.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "posix/terminal_changes.h"

namespace vexlin {
namespace {

// Never reached: it keeps the recursion from being infinite to the compiler.
volatile int deepestFrame = -1;

int goDeeper(int depth) {
  volatile char frame[1024];
  frame[0] = static_cast<char>(depth);
  if (depth == deepestFrame) return frame[0];
  return goDeeper(depth + 1) + frame[0];
}

// A process with the drawing recorded on a pipe, whose stack then runs out
// against a real limit: the crash's handler must still find a stack to run
// on and write the bytes that put the display back, before the crash ends
// the process.
TEST(SignalHandlers, PutTheDisplayBackWhenTheStackRunsOut) {
  int drawing[2];
  ASSERT_EQ(::pipe(drawing), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(drawing[0]);
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    const SignalHandlers handlers;
    recordDrawing(drawing[1]);
    rlimit stack{};
    ::getrlimit(RLIMIT_STACK, &stack);
    stack.rlim_cur = 64 * 1024;
    ::setrlimit(RLIMIT_STACK, &stack);
    ::_exit(goDeeper(0));
  }
  ::close(drawing[1]);
  std::string written;
  char bytes[256];
  for (ssize_t count; (count = ::read(drawing[0], bytes, sizeof bytes)) > 0;) {
    written.append(bytes, static_cast<std::size_t>(count));
  }
  ::close(drawing[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGSEGV) << status;
  EXPECT_EQ(written, "\x1b[0m\x1b[?25h\x1b[25;1H\r\n");
}

}  // namespace
}  // namespace vexlin
