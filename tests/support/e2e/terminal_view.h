#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/pty/pty_session.h"
#include "support/vterm/terminal_screen.h"

namespace vexlin::test_support {

std::string vexlinBinary();

// The Windows build of the program, when the run names it in
// VEXLIN_WINDOWS_PROGRAM; empty otherwise.
std::string windowsBinary();

// How a Windows program starts under wine: the launcher with these
// arguments, then the Windows program's own command line. A fixed address
// space layout keeps wine from failing now and then to map its shared memory.
inline const std::string wineLauncher = "/usr/bin/setarch";
inline const std::vector<std::string> wineLauncherArguments = {"x86_64", "-R", "wine"};

// The web build's node program (vexlin.js), when the run names it in
// VEXLIN_NODE_PROGRAM; empty otherwise. It starts under the node on the PATH.
std::string nodeProgram();
inline const std::vector<std::string> nodeLauncher = {"/usr/bin/env", "node"};

// A program in a pseudo-terminal (80x25 unless the options say otherwise),
// its output read into a terminal screen, libvterm unless another is
// given, as a user would see it.
class TerminalView {
 public:
  explicit TerminalView(const PtySession::Options& options = {},
                        std::unique_ptr<TerminalScreen> screen = nullptr,
                        const std::string& program = vexlinBinary());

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

// How many times the output draws the whole screen: each time starts by
// resetting the colours, which nothing else in a run does.
std::size_t fullRedraws(const std::string& output);

}  // namespace vexlin::test_support
