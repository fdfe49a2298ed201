#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "support/pty_session.h"
#include "support/vterm_screen.h"

namespace vexlin::testing {

std::string vexlinBinary();

// The Windows build of the program, when the run names it in
// VEXLIN_WINDOWS_PROGRAM; empty otherwise.
std::string windowsBinary();

// How a Windows program starts under wine: the launcher with these
// arguments, then the Windows program's own command line. A fixed address
// space layout keeps wine from failing now and then to map its shared memory.
inline const std::string wineLauncher = "/usr/bin/setarch";
inline const std::vector<std::string> wineLauncherArguments = {"x86_64", "-R", "wine"};

// A program in an 80x25 pseudo-terminal, its output read into a libvterm
// screen, as a user would see it.
class TerminalView {
 public:
  explicit TerminalView(const PtySession::Options& options = {},
                        const std::string& program = vexlinBinary());

  PtySession& session() { return session_; }
  const VtermScreen& screen() const { return screen_; }

  // Reads the program's output until the condition holds for the screen,
  // or the deadline passes; yields whether it held.
  bool waitFor(const std::function<bool()>& condition,
               std::chrono::milliseconds timeout = std::chrono::seconds(5));
  bool waitForRow(int row, const std::string& text,
                  std::chrono::milliseconds timeout = std::chrono::seconds(5));
  // Reads whatever has come so far.
  void catchUp();

  std::string rowText(int row) const { return screen_.rowText(row); }
  std::string screenText() const;

 private:
  void feed();

  PtySession session_;
  VtermScreen screen_;
  std::size_t fed_ = 0;
};

// How many times the output clears the whole screen: one per full redraw.
std::size_t fullClears(const std::string& output);

}  // namespace vexlin::testing
