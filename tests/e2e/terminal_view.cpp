/*
 * Turns the byte output of a program in a pseudo-terminal into a screen that tests can wait on.
 * Waits and catch-ups pass the bytes not yet parsed to the screen first, so a condition judges the
 * current picture and not raw output.
 */
#include "terminal_view.h"

#include <cstdlib>

namespace vexlin::testing {

std::string vexlinBinary() { return VEXLIN_BINARY; }

std::string windowsBinary() {
  const char* program = std::getenv("VEXLIN_WINDOWS_PROGRAM");
  return program != nullptr ? program : "";
}

TerminalView::TerminalView(const PtySession::Options& options, const std::string& program)
    : session_(program, options), screen_(options.rows, options.columns) {}

// Relies on output() keeping its earlier bytes: with 100 fed and 130 received, only the last 30 go
// in. Feeding from 0 again would replay old drawing.
void TerminalView::feed() {
  const std::string& all = session_.output();
  screen_.feed(std::string_view(all).substr(fed_));
  fed_ = all.size();
}

bool TerminalView::waitFor(const std::function<bool()>& condition,
                           std::chrono::milliseconds timeout) {
  return session_.readUntil(
      [&](const std::string&) {
        feed();
        return condition();
      },
      timeout);
}

bool TerminalView::waitForRow(int row, const std::string& text, std::chrono::milliseconds timeout) {
  return waitFor([&] { return rowText(row) == text; }, timeout);
}

void TerminalView::catchUp() {
  session_.readFor(std::chrono::milliseconds(0));
  feed();
}

std::string TerminalView::screenText() const {
  std::string text;
  for (int row = 1; row <= screen_.rows(); ++row) text += rowText(row) + '\n';
  return text;
}

std::size_t fullClears(const std::string& output) {
  std::size_t count = 0;
  // Stepping by one byte cannot count a sequence twice, since ESC occurs only at its start.
  for (std::size_t at = output.find("\x1b[2J"); at != std::string::npos;
       at = output.find("\x1b[2J", at + 1)) {
    ++count;
  }
  return count;
}

}  // namespace vexlin::testing
