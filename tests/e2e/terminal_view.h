#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "support/pty_session.h"
#include "support/terminal_screen.h"

namespace vexlin::testing {

// A program in a pseudo-terminal (80x25 unless the options say otherwise),
// its output read into a terminal screen, libvterm unless another is
// given, as a user would see it.
class TerminalView {
 public:
  explicit TerminalView(const PtySession::Options& options = {},
                        std::unique_ptr<TerminalScreen> screen = nullptr);

  PtySession& session() { return session_; }
  const TerminalScreen& screen() const { return *screen_; }

  // Reads the program's output until the condition holds for the screen,
  // or the deadline passes; yields whether it held.
  bool waitFor(const std::function<bool()>& condition,
               std::chrono::milliseconds timeout = std::chrono::seconds(5));
  bool waitForRow(int row, const std::string& text,
                  std::chrono::milliseconds timeout = std::chrono::seconds(5));
  // Reads whatever has come so far.
  void catchUp();

  std::string rowText(int row) const { return screen_->rowText(row); }
  std::string screenText() const;

 private:
  void feed();

  PtySession session_;
  std::unique_ptr<TerminalScreen> screen_;
  std::size_t fed_ = 0;
};

std::string vexlinBinary();

// How many times the output draws the whole screen: each time starts by
// resetting the colours, which nothing else in a run does.
std::size_t fullRedraws(const std::string& output);

}  // namespace vexlin::testing
