#include "windows/standard_handles.h"

#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <cstdio>

#include "base/run_endings.h"

namespace vexlin {

namespace {

// The errno of a failed call, so that its reason reads as on POSIX.
int errnoFor(DWORD error) {
  switch (error) {
    // A pipe whose reader has gone: Windows says it is being closed, wine
    // that nothing is on its other end.
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
    case ERROR_PIPE_NOT_CONNECTED:
      return EPIPE;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_INVALID_HANDLE:
    case ERROR_ACCESS_DENIED:
      return EBADF;
    // What the handle cannot do, such as reading a directory.
    case ERROR_INVALID_FUNCTION:
      return EINVAL;
    default:
      return EIO;
  }
}

}  // namespace

void useBinaryStandardStreams() {
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

bool isConsole(HANDLE handle, DWORD& mode) {
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode);
}

bool writeAll(HANDLE handle, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD written = 0;
    if (!WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr)) {
      errno = errnoFor(GetLastError());
      return false;
    }
    if (written == 0) {
      errno = EIO;
      return false;
    }
    bytes.remove_prefix(written);
  }
  return true;
}

void writeScreen(HANDLE handle, std::string_view bytes) {
  if (!writeAll(handle, bytes)) throwPlatformFailure(screenWriteFailure);
}

void throwWindowsFailure(std::string_view what, DWORD error) {
  errno = errnoFor(error);
  throwPlatformFailure(what);
}

}  // namespace vexlin
