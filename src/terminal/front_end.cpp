/*
 * Feeds the program its keys, passes its screens to the output and brings each run to an exit
 * status. runToTheEnd owns the front end, and every ending it handles by itself goes through
 * restore.
 */
#include "terminal/front_end.h"

#include <cstdio>
#include <new>

#include "base/run_endings.h"

namespace vexlin {

void KeyQueue::end(const std::vector<Key>& lastKeys) {
  add(lastKeys);
  ended_ = true;
}

std::optional<Key> KeyQueue::take() {
  if (keys_.empty()) {
    // The end is never used up, so each later call yields it again.
    if (ended_) return Key{Key::Kind::endOfInput};
    return std::nullopt;
  }
  const Key key = keys_.front();
  keys_.pop_front();
  return key;
}

FrontEnd::FrontEnd(std::unique_ptr<ScreenOutput> output) : output_(std::move(output)) {}

Key FrontEnd::nextKey() {
  for (;;) {
    if (const std::optional<Key> key = keys_.take()) return *key;
    // Pending output goes out before blocking, so the user sees the prompt being waited on.
    output_->flush();
    waitForKeys();
  }
}

void FrontEnd::show(const Screen& screen, bool cursorVisible) {
  output_->show(screen, cursorVisible);
}

void FrontEnd::entryBegins() { output_->entryBegins(); }

void FrontEnd::endRun() { restore(output_->shownCursor()); }

int FrontEnd::endAfterInputEnded() {
  // Restoring first lets the message appear on the terminal as it was before the run.
  restore(std::nullopt);
  std::fwrite(inputEndedMessage.data(), 1, inputEndedMessage.size(), stderr);
  return inputEndedStatus;
}

void FrontEnd::restore(std::optional<CursorPlace> keptCursor) {
  if (restored_) return;
  output_->endOfRun();
  // Set only once the last output succeeded: if endOfRun throws, restored() stays false and the
  // platform's destructor still has its work to do.
  restored_ = true;
  putBack(keptCursor);
}

int runToTheEnd(const std::function<std::unique_ptr<FrontEnd>()>& start, Program& program) {
  try {
    const std::unique_ptr<FrontEnd> frontEnd = start();
    try {
      const int status = program(*frontEnd, *frontEnd);
      frontEnd->endRun();
      return status;
    } catch (const InputEnded&) {
      return frontEnd->endAfterInputEnded();
    }
  } catch (const PlatformFailure& failure) {
    reportPlatformFailure(failure);
    return platformFailureStatus;
  } catch (const std::bad_alloc&) {
    // As a platform failure ends: the front end gone and the platform put
    // back first. (POSIX ends at once from its new handler instead, where
    // even the exception may find no room.)
    std::fwrite(outOfMemoryMessage.data(), 1, outOfMemoryMessage.size(), stderr);
    return outOfMemoryStatus;
  }
}

}  // namespace vexlin
