/*
 * Turns the bytes of standard input into queued keys and writes snapshots of the screen to
 * standard output. nextKey serves the queue and reads more only when it is empty, so keys decoded
 * last are handed out before the end of input is told. Snapshots leave through writeScreen, which
 * the output object is given at construction.
 */
#include "web/pipe_front_end.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string_view>
#include <vector>

#include "base/run_endings.h"

namespace vexlin {

namespace {

// A pipe that node made non-blocking says EAGAIN while it is full or empty.
bool worthRetrying() { return errno == EINTR || errno == EAGAIN; }

void writeScreen(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    // The same write is tried again at once, so a full pipe is polled until its reader makes room.
    if (written < 0 && worthRetrying()) continue;
    if (written <= 0) throwPlatformFailure("cannot write the screen");
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace

PipeFrontEnd::PipeFrontEnd() : decoder_(KeyDecoder::Mode::pipe, true), output_(writeScreen, true) {}

Key PipeFrontEnd::nextKey() {
  while (keys_.empty()) {
    if (inputEnded_) return Key{Key::Kind::endOfInput};
    readBytes();
  }
  const Key key = keys_.front();
  keys_.pop_front();
  return key;
}

void PipeFrontEnd::show(const Screen& screen, bool cursorVisible) {
  output_.show(screen, cursorVisible);
}

void PipeFrontEnd::entryBegins() { output_.entryBegins(); }

void PipeFrontEnd::endRun() { output_.endOfRun(); }

int PipeFrontEnd::endAfterInputEnded() {
  output_.endOfRun();
  std::fwrite(inputEndedMessage.data(), 1, inputEndedMessage.size(), stderr);
  return inputEndedStatus;
}

void PipeFrontEnd::readBytes() {
  char bytes[4096];
  const ssize_t count = ::read(STDIN_FILENO, bytes, sizeof bytes);
  std::vector<Key> keys;
  // A retryable error matches neither branch and queues nothing, so nextKey reads again.
  if (count > 0) {
    decoder_.feed(std::string_view(bytes, static_cast<std::size_t>(count)), 0, keys);
  } else if (count == 0 || !worthRetrying()) {
    decoder_.finish(keys);
    inputEnded_ = true;
  }
  keys_.insert(keys_.end(), keys.begin(), keys.end());
}

}  // namespace vexlin
