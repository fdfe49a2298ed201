// Tens of thousands of random keys through the real program, on a terminal
// and on a pipe: it must keep answering, end normally at choice 3 and put
// the terminal back.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <random>
#include <string>
#include <vector>

#include "support/e2e/pipe_run.h"
#include "support/e2e/screens.h"
#include "support/e2e/terminal_view.h"

namespace vexlin::test_support {
namespace {

constexpr int titleNoiseKeys = 20000;
constexpr int menuRounds = 40;
constexpr int menuNoiseKeys = 250;
// More Backspaces than a line can hold characters: the line is empty after.
const std::string clearLine(300, '\x7f');
// An invalid choice: the menu is drawn again.
const std::string invalidChoice = clearLine + "4\r";

// Random keys that never end an entry: printable characters, control codes,
// escape sequences, malformed UTF-8 and pastes longer than a line. CR and
// LF (Enter) are left out, and on a terminal the codes that raise signals.
// On a terminal an ESC followed by ] P X ^ or _ starts a string that runs
// up to BEL or ST: the noise ends with an ST, which stands for a key that
// gives no character when no string is open.
std::string noise(std::mt19937& random, int keys, bool terminal) {
  static const std::vector<std::string> sequences = {
      "\x1b[A",   "\x1b[B",    "\x1b[C",        "\x1b[D", "\x1bOP",    "\x1bOS",  "\x1b[15~",
      "\x1b[24~", "\x1b[1;5C", "\x1b[3~",       "\x1b[H", "\x1b[F",    "\x1b[5~", "\x1bx",
      "\x1b\x1b", "\x1b[",     "\x1b[99;99;99", "\x1bO",  "\x1b[200~", "\x1b"};
  static const std::vector<std::string> utf8 = {
      "\xc3\xa9",         "\xc2\xa3",     "\xe2\x82\xac", "\xc3", "\xe2\x82", "\xc0\xaf",
      "\xf4\x90\x80\x80", "\xed\xa0\x80", "\xff",         "\x80", "\xfe\xfe"};
  std::uniform_int_distribution<int> kind(0, 99);
  std::uniform_int_distribution<int> printable(32, 126);
  std::uniform_int_distribution<int> control(0, 31);
  std::uniform_int_distribution<int> highByte(128, 255);
  std::string bytes;
  for (int key = 0; key < keys; ++key) {
    const int k = kind(random);
    if (k < 50) {
      bytes += static_cast<char>(printable(random));
    } else if (k < 62) {
      int code = control(random);
      while (code == '\r' || code == '\n' ||
             (terminal && (code == 3 || code == 26 || code == 28))) {
        code = control(random);
      }
      bytes += static_cast<char>(code);
    } else if (k < 67) {
      bytes += '\x7f';
    } else if (k < 82) {
      bytes += sequences[random() % sequences.size()];
    } else if (k < 92) {
      bytes += utf8[random() % utf8.size()];
    } else if (k < 99) {
      bytes += static_cast<char>(highByte(random));
    } else {
      const int length = 256 + static_cast<int>(random() % 200);
      for (int i = 0; i < length; ++i) bytes += static_cast<char>(printable(random));
    }
  }
  if (terminal) bytes += "\x1b\\";
  return bytes;
}

TEST(Robustness, RandomKeysOnATerminal) {
  std::mt19937 random(20240601);
  TerminalView view;
  PtySession& session = view.session();
  ASSERT_TRUE(view.waitForRow(titlePromptLine, titlePromptRow)) << view.screenText();
  session.send(noise(random, titleNoiseKeys, true));
  session.send(clearLine + "!");
  // Long lines scrolled the screen: the prompt may have moved up.
  ASSERT_TRUE(
      view.waitFor([&] { return view.screenText().find("start? !\n") != std::string::npos; },
                   std::chrono::seconds(20)))
      << view.screenText();
  session.send("\x7f\r");
  ASSERT_TRUE(view.waitForRow(titlePromptLine, instructionPromptRow)) << view.screenText();
  session.send("\r");
  ASSERT_TRUE(view.waitForRow(menuPromptLine, menuPromptRow)) << view.screenText();
  for (int round = 0; round < menuRounds; ++round) {
    session.send(noise(random, menuNoiseKeys, true) + invalidChoice);
  }
  session.send("!");
  ASSERT_TRUE(view.waitForRow(menuPromptLine, menuPromptRow + " !", std::chrono::seconds(20)))
      << view.screenText();
  session.send(
      "\x7f"
      "3\r");
  const std::optional<int> status = session.waitStatus();
  ASSERT_TRUE(status);
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
  EXPECT_TRUE(sameModes(session.slaveModes(), session.initialModes()));
}

TEST(Robustness, RandomKeysThroughAPipe) {
  std::mt19937 random(20240602);
  std::string input = noise(random, titleNoiseKeys, false) + clearLine + "\r\r";
  for (int round = 0; round < menuRounds; ++round) {
    input += noise(random, menuNoiseKeys, false) + invalidChoice;
  }
  input += "3\r";
  const PipeRun run = runWithPipes(vexlinBinary(), input);
  ASSERT_TRUE(WIFEXITED(run.status)) << run.status;
  EXPECT_EQ(WEXITSTATUS(run.status), 0) << run.errors;
  const std::string last = lastSnapshot(run.output);
  EXPECT_NE(last.find(menuPromptRow + " 3\n"), std::string::npos) << last;
}

}  // namespace
}  // namespace vexlin::test_support
