// The Windows program under wine, in a pseudo-terminal: wine's console
// draws the cells it writes with the console API. Runs only when the run
// names the Windows program (see scripts/windows-check).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/e2e/pipe_run.h"
#include "support/e2e/screens.h"
#include "support/e2e/terminal_view.h"

namespace vexlin::test_support {
namespace {

const TerminalColour yellow = TerminalColour::palette(11);
const TerminalColour blue = TerminalColour::palette(4);
// What a console process ends with when Ctrl-C or Ctrl-Break stops it
// (STATUS_CONTROL_C_EXIT), as wine hands it on: its low byte.
constexpr int interruptedStatus = 0xC000013A & 0xFF;

std::string helperBinary() {
  const char* helper = std::getenv("VEXLIN_WINDOWS_HELPER");
  return helper != nullptr ? helper : "";
}

// How wine names a file of this machine: drive Z: is the root.
std::string windowsPath(std::string path) {
  for (char& c : path) c = c == '/' ? '\\' : c;
  return "Z:" + path;
}

// The screen the POSIX program shows after these keys, from its last
// snapshot: what the console must show too.
std::vector<std::string> screenAfter(const std::string& keys) {
  return linesOf(lastSnapshot(runWithPipes(vexlinBinary(), keys).output));
}

PtySession::Options underWine(std::vector<std::string> command) {
  PtySession::Options options;
  options.arguments = wineLauncherArguments;
  options.arguments.insert(options.arguments.end(), command.begin(), command.end());
  return options;
}

class WindowsConsole : public testing::Test {
 protected:
  void SetUp() override {
    if (windowsBinary().empty()) GTEST_SKIP() << "VEXLIN_WINDOWS_PROGRAM names no Windows program";
  }

  // Types the keys and waits for the screen the POSIX program shows after
  // all the keys typed so far, on the first `rows` rows.
  void typeAndExpect(const std::string& keys, int rows = 25) {
    typed_ += keys;
    if (!keys.empty()) view().session().send(keys);
    const std::vector<std::string> expected = screenAfter(typed_);
    ASSERT_EQ(expected.size(), 25u);
    const bool shown = view().waitFor(
        [&] {
          for (int row = 1; row <= rows; ++row) {
            if (view().rowText(row) != expected[row - 1]) return false;
          }
          return true;
        },
        std::chrono::seconds(10));
    ASSERT_TRUE(shown) << "after " << testing::PrintToString(typed_) << ":\n"
                       << view().screenText();
  }

  // Wine's console puts the terminal in raw mode only after its first
  // drawing: keys typed before that would be echoed by the terminal itself.
  void start(std::vector<std::string> command) {
    view_.emplace(underWine(std::move(command)), nullptr, wineLauncher);
    ASSERT_TRUE(pollFor([&] { return (view().session().slaveModes().c_lflag & ECHO) == 0; }));
  }

  // Waits for a condition that no output announces, reading what comes
  // meanwhile.
  bool pollFor(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      view().session().readFor(std::chrono::milliseconds(10));
    }
    view().catchUp();
    return true;
  }
  TerminalView& view() { return *view_; }

  // Starts the program through the helper, which resizes its console from
  // inside (a resize of the pseudo-terminal does not reach the console
  // under wine).
  void startResizable() {
    char name[] = "/tmp/vexlin-console-commands-XXXXXX";
    const int fd = ::mkstemp(name);
    ASSERT_GE(fd, 0);
    ::close(fd);
    std::remove(name);
    commandFile_ = name;
    start({helperBinary(), windowsPath(commandFile_), windowsBinary()});
  }
  void resizeConsole(int columns, int rows) {
    { std::ofstream(commandFile_ + ".new") << "size " << columns << ' ' << rows << '\n'; }
    std::rename((commandFile_ + ".new").c_str(), commandFile_.c_str());
    // The helper deletes the file once it has carried the command out.
    ASSERT_TRUE(pollFor([&] { return ::access(commandFile_.c_str(), F_OK) != 0; }));
  }
  void endWithCtrlC() {
    view().session().send("\x03");
    const std::optional<int> status = view().session().waitStatus(std::chrono::seconds(10));
    ASSERT_TRUE(status);
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == interruptedStatus) << *status;
    EXPECT_TRUE(sameModes(view().session().slaveModes(), view().session().initialModes()));
  }

  std::optional<TerminalView> view_;
  std::string typed_;
  std::string commandFile_;
};

TEST_F(WindowsConsole, WholeRunShowsTheScreensOfThePosixProgram) {
  start({windowsBinary()});
  typeAndExpect("");
  const auto everyCellYellowOnBlue = [&] {
    for (int row = 1; row <= 25; ++row) {
      for (int column = 1; column <= 80; ++column) {
        const TerminalCell cell = view().screen().cell(row, column);
        if (cell.foreground != yellow || cell.background != blue) return false;
      }
    }
    return true;
  };
  const auto cursorAtTitlePrompt = [&] {
    return view().screen().cursorRow() == titlePromptLine && view().screen().cursorColumn() == 25 &&
           view().screen().cursorVisible();
  };
  ASSERT_TRUE(view().waitFor([&] { return everyCellYellowOnBlue() && cursorAtTitlePrompt(); }))
      << view().screenText();
  typeAndExpect("ab\x1b[Dc");                  // Left and a typed character at the title
  typeAndExpect("\r");                         // the instructions
  typeAndExpect("\r");                         // the menu
  typeAndExpect("1\r10\r50\r100\r200\r50\r");  // the separation table
  typeAndExpect("\r2\r\r\r150\r4\r300\r");     // the beam screen, defaults kept
  typeAndExpect("\r2\r0\r\r600\r");            // f(a) 0: failure 11 at 1005
  typeAndExpect("\r");                         // back to the menu
  view().session().send("3\r");
  const std::optional<int> status = view().session().waitStatus(std::chrono::seconds(10));
  ASSERT_TRUE(status);
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
  // Wine's console may still be drawing the last of it.
  EXPECT_TRUE(view().waitForRow(menuPromptLine, menuPromptRow + " 3")) << view().screenText();
  EXPECT_TRUE(view().screen().cursorVisible());
  EXPECT_TRUE(sameModes(view().session().slaveModes(), view().session().initialModes()));
}

TEST_F(WindowsConsole, CtrlCEndsTheRunWithTheConsoleRestored) {
  start({windowsBinary()});
  typeAndExpect("\r\r");
  view().session().send("\x03");
  const std::optional<int> status = view().session().waitStatus(std::chrono::seconds(10));
  ASSERT_TRUE(status);
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == interruptedStatus) << *status;
  // Below the screen, which scrolled up one row to make room; wine's
  // console may still be drawing it.
  EXPECT_TRUE(view().waitFor([&] { return view().screen().cursorRow() == 25; }))
      << view().screenText();
  EXPECT_TRUE(view().screen().cursorVisible());
  EXPECT_EQ(view().rowText(menuPromptLine - 1), menuPromptRow);
  EXPECT_EQ(view().screen().cursorRow(), 25);
  EXPECT_EQ(view().screen().cursorColumn(), 1);
  EXPECT_TRUE(sameModes(view().session().slaveModes(), view().session().initialModes()));
}

class ResizedConsole : public WindowsConsole {
 protected:
  void SetUp() override {
    WindowsConsole::SetUp();
    if (IsSkipped()) return;
    if (helperBinary().empty()) GTEST_SKIP() << "VEXLIN_WINDOWS_HELPER names no helper";
    startResizable();
  }
};

TEST_F(ResizedConsole, ShowsTheNoticeThenTheScreenAgain) {
  typeAndExpect("");
  typeAndExpect("xy");
  resizeConsole(70, 20);
  ASSERT_TRUE(view().waitFor([&] {
    const std::string notice = view().rowText(1);
    return notice.find("80x25") != std::string::npos && notice.find("70x20") != std::string::npos;
  })) << view().screenText();
  EXPECT_EQ(view().rowText(2), "");
  resizeConsole(20, 3);
  ASSERT_TRUE(view().waitFor([&] {
    return view().rowText(1) == "80x25 needed; 20x3" && view().rowText(2) == "here";
  })) << view().screenText();
  resizeConsole(80, 25);
  typeAndExpect("z");
  endWithCtrlC();
}

// One row short serves while row 25 is blank and the cursor is elsewhere,
// as on POSIX.
TEST_F(ResizedConsole, OneRowShortShowsTheScreenWhileRow25IsBlank) {
  typeAndExpect("");
  resizeConsole(80, 24);
  typeAndExpect("", 24);
  typeAndExpect("ab", 24);
  typeAndExpect("\r\r", 24);  // the menu
  resizeConsole(80, 25);
  typeAndExpect("1");
  endWithCtrlC();
}

}  // namespace
}  // namespace vexlin::test_support
