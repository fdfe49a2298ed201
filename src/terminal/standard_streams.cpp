#include "terminal/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

namespace vexlin {

void openMissingStandardStreams() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    // The lower ones are open by now, so open() gives this very number.
    if (::fcntl(fd, F_GETFD) < 0) ::open("/dev/null", O_RDWR);
  }
}

}  // namespace vexlin
