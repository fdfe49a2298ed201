#pragma once

#include "terminal/bytes_to_keys.h"
#include "terminal/front_end.h"

namespace vexlin {

// The program under node with pipes for its standard streams (emscripten's
// NODERAWFS gives it the process's own): keys decoded from the bytes of
// standard input, snapshots of the screen on standard output, in UTF-8
// whatever the locale, as the POSIX program gives them in a UTF-8 locale.
// A pipe has nothing to put back.
class NodeFrontEnd final : public FrontEnd {
 public:
  NodeFrontEnd();

 private:
  void waitForKeys() override;
  void putBack(std::optional<CursorPlace>) override {}

  BytesToKeys input_;
};

}  // namespace vexlin
