#pragma once

#include <sys/resource.h>

namespace vexlin {

// The stack a run at a terminal needs: libtinfo's setupterm alone takes
// about 100 KB of it, more than a small limit (ulimit -s 64) leaves, and a
// stack that runs out there crashes before the terminal could be put back.
// A pipe needs a fraction of it.
inline constexpr rlim_t terminalStackSize = 256 * 1024;

// Raises the soft limit of the stack to terminalStackSize where it is lower
// and the hard limit allows; yields whether the stack may now grow that far.
// The main thread's stack grows on demand up to the soft limit of the
// moment, so a raise counts at once.
bool makeRoomForTerminalStack();

}  // namespace vexlin
