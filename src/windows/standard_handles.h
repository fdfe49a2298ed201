#pragma once

#include <windows.h>

#include <string_view>

namespace vexlin {

// Puts the C runtime's standard output and error in binary mode, so that
// what is printed through them has the same bytes as on POSIX.
void useBinaryStandardStreams();

// Whether `handle` is a console, as GetConsoleMode tells; `mode` is its
// mode then.
bool isConsole(HANDLE handle, DWORD& mode);

// Writes every byte, going on after short writes. Yields false when the
// handle refuses (a full disk, a pipe without a reader), with errno telling
// why as it would on POSIX.
bool writeAll(HANDLE handle, std::string_view bytes);
// writeAll for the screen: a screen that cannot be written ends the run
// with PlatformFailure, told as on POSIX.
void writeScreen(HANDLE handle, std::string_view bytes);
// A Windows call failed at `what` (such as screenWriteFailure): ends the
// run with PlatformFailure for the error it left, told as on POSIX.
[[noreturn]] void throwWindowsFailure(std::string_view what, DWORD error = GetLastError());

}  // namespace vexlin
