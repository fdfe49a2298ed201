#pragma once

#include <termios.h>

#include "terminal/bytes_to_keys.h"
#include "terminal/front_end.h"
#include "terminal/key_decoder.h"

namespace vexlin {

// The terminal's input modes while the program reads single keys: no line
// editing, no echo, no flow control, CR kept as CR. ISIG stays, so Ctrl-C
// and Ctrl-Z keep their usual meaning. The modes found at start are kept
// for the way back, which the record of terminal changes takes.
class RawMode {
 public:
  // Modes that cannot be read end the run with PlatformFailure.
  explicit RawMode(int fd);

  void enter() const;
  int fd() const { return fd_; }
  const termios& original() const { return original_; }

 private:
  int fd_;
  termios original_{};
};

// Sets terminal modes, going on after interrupted calls.
void setTerminalModes(int fd, int when, const termios& modes);

// The keyboard side of a front end: bytes read from `fd` and decoded into
// keys, which go to the front end's queue. A read that fails (other than
// a terminal's hang-up) ends the run with PlatformFailure.
class KeyInput {
 public:
  KeyInput(int fd, KeyQueue& keys, KeyDecoder::Mode mode, bool utf8, std::int64_t escTimeoutMs);

  // Blocks until bytes arrive, the decoder's deadline passes, the input ends
  // or `wakeFd` becomes readable; yields true in the last case. It never
  // spins: without a deadline it waits without a timeout, and a wait that
  // fails other than by an interruption ends the run with PlatformFailure.
  bool wait(int wakeFd);

 private:
  void readBytes();

  int fd_;
  bool terminal_;
  BytesToKeys keys_;
};

}  // namespace vexlin
