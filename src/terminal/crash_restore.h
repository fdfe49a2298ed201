#pragma once

#include <termios.h>

#include <string_view>

namespace vexlin {

// On a crash signal (SEGV, ABRT, BUS, FPE, ILL) the handler itself puts the
// terminal back: it sets the saved modes on `ttyFd` (when not negative),
// writes `resetBytes` to `displayFd` (when not negative), then lets the
// signal take its default course. The bytes must outlive the arming.
void armCrashRestore(int ttyFd, const termios& modes, int displayFd, std::string_view resetBytes);
void disarmCrashRestore();

}  // namespace vexlin
