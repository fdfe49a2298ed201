#pragma once

#include <termios.h>

namespace vexlin {

// The terminal's input modes while the program reads single keys: no line
// editing, no echo, no flow control, CR kept as CR. ISIG stays, so Ctrl-C
// and Ctrl-Z keep their usual meaning. The modes found at start come back
// on leave() and when the object goes.
class RawMode {
 public:
  explicit RawMode(int fd);
  ~RawMode();
  RawMode(const RawMode&) = delete;
  RawMode& operator=(const RawMode&) = delete;

  void enter();
  void leave();
  const termios& original() const { return original_; }

 private:
  int fd_;
  termios original_{};
  bool raw_ = false;
};

}  // namespace vexlin
