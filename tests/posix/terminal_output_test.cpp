#include "posix/terminal_output.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>

#include "support/core/screen_layout.h"

namespace vexlin {
namespace {

// A pseudo-terminal of a given width whose output processing sends a line
// feed as CR LF or as it is; the output draws on its slave side.
class PseudoTerminal {
 public:
  PseudoTerminal(int columns, bool lineFeedAsCrLf) {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
    slave_ = ::open(::ptsname(master_), O_RDWR | O_NOCTTY);
    termios modes{};
    ::tcgetattr(slave_, &modes);
    modes.c_oflag |= OPOST;
    modes.c_oflag = lineFeedAsCrLf ? (modes.c_oflag | ONLCR) : (modes.c_oflag & ~ONLCR);
    ::tcsetattr(slave_, TCSANOW, &modes);
    const winsize size{25, static_cast<unsigned short>(columns), 0, 0};
    ::ioctl(slave_, TIOCSWINSZ, &size);
  }
  ~PseudoTerminal() {
    ::close(slave_);
    ::close(master_);
  }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  int slave() const { return slave_; }
  // What the terminal got, read until it holds `end` or a deadline passes.
  std::string readUntil(const std::string& end) const {
    std::string got;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (got.find(end) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
      pollfd ready{master_, POLLIN, 0};
      if (::poll(&ready, 1, 100) <= 0) continue;
      char bytes[4096];
      const ssize_t count = ::read(master_, bytes, sizeof bytes);
      if (count > 0) got.append(bytes, static_cast<std::size_t>(count));
    }
    return got;
  }

 private:
  int master_ = -1;
  int slave_ = -1;
};

struct LineCase {
  const char* name;
  int columns;
  bool lineFeedAsCrLf;
  // What the terminal gets for row 14 written in full, "yy" on row 15 and
  // "z" on row 16 in column 26.
  std::string bytes;
};
void PrintTo(const LineCase& line, std::ostream* os) { *os << line.name; }

class OutputOnTheLine : public testing::TestWithParam<LineCase> {};

// Line feeds where the line's output processing makes them the move to the
// next row's start, and wrapping where the terminal is 80 columns wide.
TEST_P(OutputOnTheLine, MovesAsTheLineAndTheWidthAllow) {
  const LineCase& given = GetParam();
  PseudoTerminal terminal(given.columns, given.lineFeedAsCrLf);
  ASSERT_GE(terminal.slave(), 0);
  const TerminalStyle wrapping{TerminalStyle::ColourMode::palette, true, true, true, false, true};
  TerminalOutput output(terminal.slave(), wrapping);
  Screen screen;
  screen.fill(Cell{' ', test_support::yellowOnBlue});
  test_support::putText(screen, 14, 1, std::string(80, 'x'), test_support::yellowOnBlue);
  test_support::putText(screen, 15, 1, "yy", test_support::yellowOnBlue);
  test_support::putText(screen, 16, 26, "z", test_support::yellowOnBlue);
  screen.cursorRow = 16;
  screen.cursorColumn = 27;
  output.show(screen, true);
  const std::string got = terminal.readUntil("\x1b[?25h");
  EXPECT_NE(got.find(given.bytes), std::string::npos) << got;
}

INSTANTIATE_TEST_SUITE_P(Lines, OutputOnTheLine,
                         testing::Values(LineCase{"LineFeedSentAsCrLf", 80, true,
                                                  std::string(80, 'x') + "yy\r\n\x1b[26Gz"},
                                         LineCase{"LineFeedSentAsItIs", 80, false,
                                                  std::string(80, 'x') + "yy\x1b[16;26Hz"},
                                         LineCase{"WiderTerminal", 100, true,
                                                  std::string(80, 'x') + "\x1b[15Hyy\r\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vexlin
