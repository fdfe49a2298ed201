#pragma once

#include <deque>
#include <optional>

#include "console/key.h"
#include "terminal/key_decoder.h"

namespace vexlin {

// The keyboard side of a front end: bytes read from `fd` and decoded into
// keys. After the end of input every further key is the end of input.
class KeyInput {
 public:
  KeyInput(int fd, KeyDecoder::Mode mode, bool utf8);

  // The next decoded key, if one is waiting.
  std::optional<Key> takeKey();
  // Blocks until bytes arrive, the decoder's deadline passes, the input ends
  // or `wakeFd` becomes readable; yields true in the last case. It never
  // spins: without a deadline it waits without a timeout.
  bool wait(int wakeFd);

 private:
  void readBytes();
  void end();

  int fd_;
  KeyDecoder decoder_;
  std::deque<Key> queue_;
  bool ended_ = false;
};

}  // namespace vexlin
