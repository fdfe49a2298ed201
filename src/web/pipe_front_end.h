#pragma once

#include <deque>

#include "console/console.h"
#include "terminal/key_decoder.h"
#include "terminal/snapshot.h"

namespace vexlin {

// The program under node with pipes for its standard streams (emscripten's
// NODERAWFS gives it the process's own): keys decoded from the bytes of
// standard input, snapshots of the screen on standard output, in UTF-8
// whatever the locale, as the POSIX program gives them in a UTF-8 locale.
// main drives it as it drives the POSIX FrontEnd, whose two endings these are.
class PipeFrontEnd final : public KeySource, public Display {
 public:
  PipeFrontEnd();

  Key nextKey() override;
  void show(const Screen& screen, bool cursorVisible) override;
  void entryBegins() override;
  void endRun();
  int endAfterInputEnded();

 private:
  void readBytes();

  KeyDecoder decoder_;
  SnapshotOutput output_;
  std::deque<Key> keys_;
  bool inputEnded_ = false;
};

}  // namespace vexlin
