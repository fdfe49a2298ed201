#include "support/e2e/terminal_view.h"

#include <cstdlib>

#include "support/vterm/vterm_screen.h"

namespace vexlin::test_support {

std::string vexlinBinary() { return VEXLIN_BINARY; }

std::string windowsBinary() {
  const char* program = std::getenv("VEXLIN_WINDOWS_PROGRAM");
  return program != nullptr ? program : "";
}

std::string nodeProgram() {
  const char* program = std::getenv("VEXLIN_NODE_PROGRAM");
  return program != nullptr ? program : "";
}

std::size_t fullRedraws(const std::string& output) {
  std::size_t count = 0;
  for (std::size_t at = output.find("\x1b[0"); at != std::string::npos;
       at = output.find("\x1b[0", at + 1)) {
    ++count;
  }
  return count;
}

namespace {

// Bold shows bright, as on a terminal of eight colours, so that the screens
// read the same whether the program takes the terminal for one of those
// (without terminfo, every terminal) or sends the bright colours as such.
std::unique_ptr<TerminalScreen> libvtermScreen(const PtySession::Options& options) {
  auto screen = std::make_unique<VtermScreen>(options.rows, options.columns);
  screen->showBoldAsBright();
  return screen;
}

}  // namespace

TerminalView::TerminalView(const PtySession::Options& options,
                           std::unique_ptr<TerminalScreen> screen, const std::string& program)
    : session_(program, options), screen_(screen ? std::move(screen) : libvtermScreen(options)) {}

void TerminalView::feed() {
  const std::string& all = session_.output();
  screen_->feed(std::string_view(all).substr(fed_));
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
  for (int row = 1; row <= screen_->rows(); ++row) text += rowText(row) + '\n';
  return text;
}

}  // namespace vexlin::test_support
