#pragma once

#include <string_view>

#include "terminal/screen_output.h"

namespace vexlin {

// Shows each screen as plain text on a stream that is not a terminal: a
// separator line, then the 25 rows with their trailing blanks removed.
class SnapshotOutput final : public ScreenOutput {
 public:
  // A form feed starts the separator: no row of a snapshot holds a control
  // character, so it cannot be taken for screen text.
  static constexpr std::string_view separator = "\f--- vexlin screen ---\n";

  SnapshotOutput(int fd, bool utf8) : fd_(fd), utf8_(utf8) {}

  void show(const Screen& screen, bool cursorVisible) override;
  void redraw() override {}
  void leave(bool) override {}

 private:
  int fd_;
  bool utf8_;
};

}  // namespace vexlin
