/*
 * Reads the stack limit and writes it back only when it is too low and may be raised.
 */
#include "posix/stack_limit.h"

namespace vexlin {

bool makeRoomForTerminalStack() {
  rlimit stack{};
  if (::getrlimit(RLIMIT_STACK, &stack) != 0) return true;  // nothing known: as it comes
  if (stack.rlim_cur == RLIM_INFINITY || stack.rlim_cur >= terminalStackSize) return true;
  if (stack.rlim_max != RLIM_INFINITY && stack.rlim_max < terminalStackSize) return false;
  // setrlimit sets both limits, so the hard one goes back as read.
  stack.rlim_cur = terminalStackSize;
  return ::setrlimit(RLIMIT_STACK, &stack) == 0;
}

}  // namespace vexlin
