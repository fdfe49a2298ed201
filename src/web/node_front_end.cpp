/*
 * Runs the program over standard input and output: bytes read become keys through the pipe
 * decoder, and each screen leaves as snapshot text. Reads and writes share one test for errors
 * that are only temporary.
 */
#include "web/node_front_end.h"

#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "base/run_endings.h"
#include "shell/command_line.h"
#include "shell/run_program.h"
#include "terminal/snapshot.h"

namespace vexlin {

namespace {

// A pipe that node made non-blocking says EAGAIN while it is full or empty.
bool worthRetrying() { return errno == EINTR || errno == EAGAIN; }

void writeScreen(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (written < 0 && worthRetrying()) continue;
    // A write of 0 bytes counts as a failure too, since the loop would make no progress on it.
    if (written <= 0) throwPlatformFailure(screenWriteFailure);
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace

NodeFrontEnd::NodeFrontEnd()
    : FrontEnd(std::make_unique<SnapshotOutput>(writeScreen, true)),
      input_(keys(), KeyDecoder::Mode::pipe, true) {}

void NodeFrontEnd::waitForKeys() {
  char bytes[BytesToKeys::readSize];
  const ssize_t count = ::read(STDIN_FILENO, bytes, sizeof bytes);
  if (count > 0) {
    input_.add(std::string_view(bytes, static_cast<std::size_t>(count)));
  } else if (count == 0 || !worthRetrying()) {
    // End of input or a lasting error closes the input; after EINTR or EAGAIN it stays open and no
    // key is added.
    input_.end();
  }
}

int runOnStandardStreams(std::span<const char* const> arguments) {
  // A command line that is answered here returns before any front end exists, so no input is read.
  if (const std::optional<int> status = answerCommandLine(arguments)) return *status;
  return runToTheEnd([] { return std::make_unique<NodeFrontEnd>(); }, runProgram);
}

}  // namespace vexlin
