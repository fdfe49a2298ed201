// The real program on terminals of other kinds than an 80x25 xterm: one
// whose erasing leaves the default colours (GNU screen with bce off), one
// TERM does not describe, a dumb one, a hard-copy one, one whose
// description is damaged, one of 80x24, and one resized a thousand times
// in a burst.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/quoting.h"
#include "support/core/terminfo_entries.h"
#include "support/e2e/screens.h"
#include "support/e2e/terminal_view.h"
#include "support/vterm/model_terminal.h"

namespace vexlin::test_support {
namespace {

const TerminalColour yellow = TerminalColour::palette(11);
const TerminalColour blue = TerminalColour::palette(4);

PtySession::Options onTerminal(const std::optional<std::string>& term, int rows = 25) {
  PtySession::Options options;
  options.rows = rows;
  options.environment = {"LANG=C.UTF-8", "LC_ALL=C.UTF-8"};
  if (term) {
    options.environment.push_back("TERM=" + *term);
  } else {
    options.unsetEnvironment.push_back("TERM");
  }
  return options;
}

// The cells of the terminal that are not yellow on blue, described: how
// many, and the first; empty when there is none.
std::string cellNotYellowOnBlue(const TerminalScreen& screen) {
  std::string first;
  int wrong = 0;
  for (int row = 1; row <= screen.rows(); ++row) {
    for (int column = 1; column <= screen.columns(); ++column) {
      const TerminalCell cell = screen.cell(row, column);
      if (cell.foreground == yellow && cell.background == blue) continue;
      if (wrong++ == 0) {
        first = "cell " + std::to_string(row) + "," + std::to_string(column) + ", " +
                testing::PrintToString(cell.foreground) + " on " +
                testing::PrintToString(cell.background);
      }
    }
  }
  if (wrong == 0) return {};
  return std::to_string(wrong) + " of " + std::to_string(screen.rows() * screen.columns()) +
         " cells, the first " + first;
}

// Keys, and a text that the screen they lead to shows.
struct RunStep {
  std::string keys;
  std::string shows;
};

// Title, instructions, menu, both pages of the table, the beam diameter
// screen, the error screen, and back to the menu.
const std::vector<RunStep> wholeRun = {
    {"", "Press <ENTER> to start?"},
    {"\r", "Press <ENTER> to begin?"},
    {"\r", "Enter # of Option you want ?"},
    {"1\r20\r100\r100\r2000\r100\r", "Press <ENTER> to continue ?"},
    {"\r", "Press <ENTER> to return to Menu ?"},
    {"\r", "Enter # of Option you want ?"},
    {"2\r\r\r600\r2\r440\r", "Diameter at 440 from Input"},
    {"\r", "Enter # of Option you want ?"},
    {"2\r0\r\r\r", "Press <ENTER> to start over?"},
    {"\r", "Enter # of Option you want ?"},
};

// Goes through the run, and on each screen every cell of the terminal must
// be yellow on blue.
void expectEveryScreenYellowOnBlue(TerminalView& view) {
  for (const RunStep& step : wholeRun) {
    view.session().send(step.keys);
    ASSERT_TRUE(view.waitFor([&] {
      return view.screenText().find(step.shows) != std::string::npos &&
             cellNotYellowOnBlue(view.screen()).empty();
    })) << step.shows
        << ": " << cellNotYellowOnBlue(view.screen()) << "\n"
        << view.screenText();
  }
}

TEST(WithoutBackgroundColourErase, EveryCellIsBlueOnEveryScreen) {
  TerminalView view(onTerminal("screen"),
                    std::make_unique<ModelTerminal>(ModelTerminal::Erase::withDefaultColours));
  expectEveryScreenYellowOnBlue(view);
}

// GNU screen of a test's own, with its settings and its sessions' folder in
// a temporary folder; the session is quit at the end whatever happened.
class GnuScreen {
 public:
  explicit GnuScreen(const std::string& settings)
      : folder_(std::filesystem::temp_directory_path() /
                ("vexlin-screen-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(folder_ / "sessions");
    std::filesystem::permissions(folder_ / "sessions", std::filesystem::perms::owner_all);
    std::ofstream(folder_ / "screenrc") << settings;
  }
  ~GnuScreen() {
    const std::string quit = "SCREENDIR='" + (folder_ / "sessions").string() +
                             "' screen -S vexlin-test -X quit > /dev/null 2>&1";
    [[maybe_unused]] const int status = std::system(quit.c_str());
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  GnuScreen(const GnuScreen&) = delete;
  GnuScreen& operator=(const GnuScreen&) = delete;

  // The program in a window of the session, on an xterm of 80x25.
  PtySession::Options running(const std::string& program) const {
    PtySession::Options options = onTerminal("xterm-256color");
    options.environment.push_back("SCREENDIR=" + (folder_ / "sessions").string());
    options.environment.push_back("SYSSCREENRC=/dev/null");
    options.arguments = {"-S", "vexlin-test", "-c", (folder_ / "screenrc").string(), program};
    return options;
  }

 private:
  std::filesystem::path folder_;
};

// Windows told a TERM that claims erasing paints the current background,
// as many a .screenrc does, while screen itself erases in the default
// colours: inside screen the program writes its blanks.
TEST(InsideGnuScreen, EveryCellIsBlueWhateverTermClaims) {
  const GnuScreen screen(
      "startup_message off\n"
      "term xterm-256color\n"
      "defbce off\n"
      "hardstatus off\n");
  TerminalView view(screen.running(vexlinBinary()), nullptr, "/usr/bin/screen");
  expectEveryScreenYellowOnBlue(view);
}

// TERM unset or unknown: a plain ECMA-48 terminal, which may or may not
// paint erased cells, and shows bright colours through bold.
struct UndescribedTerminal {
  const char* name;
  std::optional<std::string> term;
  bool erasePaints;
};
void PrintTo(const UndescribedTerminal& terminal, std::ostream* os) { *os << terminal.name; }

class Undescribed : public testing::TestWithParam<UndescribedTerminal> {};

// libvterm, the view's terminal, erases in the current colours.
TEST_P(Undescribed, EveryCellIsRight) {
  std::unique_ptr<TerminalScreen> screen;
  if (!GetParam().erasePaints) {
    screen = std::make_unique<ModelTerminal>(ModelTerminal::Erase::withDefaultColours);
  }
  TerminalView view(onTerminal(GetParam().term), std::move(screen));
  expectEveryScreenYellowOnBlue(view);
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, Undescribed,
    testing::Values(UndescribedTerminal{"UnsetErasingInColour", std::nullopt, true},
                    UndescribedTerminal{"UnsetErasingInDefault", std::nullopt, false},
                    UndescribedTerminal{"UnknownErasingInColour", "vexlin-unknown", true},
                    UndescribedTerminal{"UnknownErasingInDefault", "vexlin-unknown", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The program refuses the terminal: status 2, one line, nothing of it changed.
void expectLeftAsItWasWithAMessage(PtySession::Options options,
                                   const std::string& program = vexlinBinary()) {
  options.errorsToPipe = true;
  PtySession session(program, options);
  const std::optional<int> status = session.waitStatus();
  ASSERT_TRUE(status);
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 2) << *status;
  const std::string errors = session.errors();
  EXPECT_NE(errors.find("cannot place its cursor"), std::string::npos) << errors;
  EXPECT_NE(errors.find("pipe"), std::string::npos) << errors;
  EXPECT_EQ(errors.find('\n'), errors.size() - 1) << errors;
  session.readFor(std::chrono::milliseconds(0));
  EXPECT_EQ(session.output(), "");
  EXPECT_TRUE(sameModes(session.slaveModes(), session.initialModes()));
}

TEST(DumbTerminal, IsLeftAsItWasWithAMessage) { expectLeftAsItWasWithAMessage(onTerminal("dumb")); }

// The program where no terminal description can be found, as a static
// program in a bare root: TERMINFO an empty folder, TERMINFO_DIRS empty,
// HOME without .terminfo, and the system's folders, which the search
// always ends with, covered by empty ones in a mount namespace of its own
// (unshare; skipped where the machine allows none).
class WithoutDescriptions : public testing::Test {
 protected:
  void SetUp() override {
    if (std::system("unshare -rm true > /dev/null 2>&1") != 0) {
      GTEST_SKIP() << "no mount namespace to hide the terminal descriptions in";
    }
  }
  PtySession::Options hiddenFrom(const std::optional<std::string>& term) const {
    PtySession::Options options = onTerminal(term);
    options.environment.push_back("TERMINFO=" + empty_.path());
    options.environment.push_back("TERMINFO_DIRS=");
    options.environment.push_back("HOME=" + empty_.path());
    options.arguments = {
        "-rm", "sh", "-c",
        "for folder in /etc/terminfo /lib/terminfo /usr/share/terminfo; do"
        " [ ! -d \"$folder\" ] || mount -t tmpfs none \"$folder\" || exit 125; done;"
        " exec \"$0\"",
        vexlinBinary()};
    return options;
  }
  static constexpr const char* unshare = "/usr/bin/unshare";

 private:
  const TerminfoDirectory empty_;
};

// TERM=dumb is refused as where its description is read.
TEST_F(WithoutDescriptions, ADumbTerminalIsLeftAsItWasWithAMessage) {
  expectLeftAsItWasWithAMessage(hiddenFrom("dumb"), unshare);
}

// TERM=unknown, empty or unset is drawn on as plain ECMA-48, as where the
// descriptions are read.
TEST_F(WithoutDescriptions, AGenericOrNoTermIsDrawnOn) {
  for (const std::optional<std::string>& term :
       {std::optional<std::string>("unknown"), std::optional<std::string>(""),
        std::optional<std::string>()}) {
    SCOPED_TRACE(term ? "TERM=" + *term : "TERM unset");
    TerminalView view(hiddenFrom(term), nullptr, unshare);
    expectEveryScreenYellowOnBlue(view);
  }
}

// The terminfo directory of a test's own, the first place looked in.
PtySession::Options withTerminfo(const TerminfoDirectory& directory, const std::string& term) {
  PtySession::Options options = onTerminal(term);
  options.environment.push_back("TERMINFO=" + directory.path());
  options.environment.push_back("HOME=" + directory.path());
  options.unsetEnvironment.push_back("TERMINFO_DIRS");
  return options;
}

// libtinfo refuses it without a word, which must not read as a terminal
// it does not know.
TEST(HardCopyTerminal, IsLeftAsItWasWithAMessage) {
#if !VEXLIN_TERMINFO
  GTEST_SKIP() << "built without terminfo, which alone tells a hard-copy terminal";
#endif
  const TerminfoDirectory directory;
  directory.compile("hcprt",
                    "hcprt|hard-copy printer, hc, os, cols#132, bel=^G, cr=\\r, cud1=\\n, "
                    "ind=\\n,\n");
  expectLeftAsItWasWithAMessage(withTerminfo(directory, "hcprt"));
}

struct DescriptionDamage {
  const char* name;
  const char* damage;  // one of entryDamages()
};
void PrintTo(const DescriptionDamage& damage, std::ostream* os) { *os << damage.damage; }

class DamagedDescription : public testing::TestWithParam<DescriptionDamage> {};

// Its damage is not the terminal's: the run goes on as for a terminal TERM
// does not describe, after one line that says so and nothing of libtinfo.
TEST_P(DamagedDescription, IsTakenForNoneWithAWarning) {
#if !VEXLIN_TERMINFO
  GTEST_SKIP() << "built without terminfo";
#endif
  const TerminfoDirectory directory;
  const std::string entry = directory.compile("vexlin-test", testTerminalSource("vexlin-test"));
  const auto damage = std::find_if(
      entryDamages().begin(), entryDamages().end(),
      [](const EntryDamage& each) { return std::string_view(each.name) == GetParam().damage; });
  ASSERT_NE(damage, entryDamages().end());
  directory.write("vexlin-test", damage->of(entry));
  PtySession::Options options = withTerminfo(directory, "vexlin-test");
  options.errorsToPipe = true;
  TerminalView view(options);
  ASSERT_TRUE(view.waitFor([&] {
    return view.rowText(titlePromptLine) == titlePromptRow &&
           cellNotYellowOnBlue(view.screen()).empty();
  })) << cellNotYellowOnBlue(view.screen())
      << "\n"
      << view.screenText();
  EXPECT_EQ(view.session().errors(), "vexlin: the terminfo description " +
                                         quotedForMessage(directory.entryPath("vexlin-test")) +
                                         " cannot be read; drawing as for a terminal it does "
                                         "not know\n");
}

// What libtinfo 6.4 makes of them: a cursor it cannot place and a message
// of its own; a read past its buffer; a description it passes over.
INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedDescription,
    testing::Values(DescriptionDamage{"StringAtTheEndOfItsTable",
                                      "a string at the end of its table"},
                    DescriptionDamage{"MoreBooleansThanTold", "more booleans than told"},
                    DescriptionDamage{"CutShort", "cut short in the string table"}),
    [](const auto& info) { return std::string(info.param.name); });

// No screen of the program writes row 25, so a terminal of 24 rows serves.
TEST(TwentyFourRows, RunsAsUsual) {
  TerminalView view(onTerminal("xterm-256color", lastScrollingRow));
  expectEveryScreenYellowOnBlue(view);
  EXPECT_EQ(view.screenText().find("needs a terminal"), std::string::npos);
  EXPECT_EQ(view.screen().scrolledRows(), 0);
}

// A window drag: the resizes come all at once, or one every millisecond,
// each interrupting the program's wait for the next.
struct ResizeBurst {
  const char* name;
  int resizes;
  std::chrono::milliseconds gap;
};
void PrintTo(const ResizeBurst& burst, std::ostream* os) { *os << burst.name; }

class ResizeStorm : public testing::TestWithParam<ResizeBurst> {};

TEST_P(ResizeStorm, GivesAFewRedrawsAndTheExactScreen) {
  TerminalView view;
  PtySession& session = view.session();
  ASSERT_TRUE(view.waitForRow(titlePromptLine, titlePromptRow)) << view.screenText();
  session.takeOutput();
  const int resizes = GetParam().resizes;
  for (int resize = 0; resize < resizes; ++resize) {
    // Too small, then large enough: the last size is the first.
    if (resize % 2 == 0) {
      session.resize(24, 79);
    } else {
      session.resize(25, 80);
    }
    if (GetParam().gap.count() > 0) ::poll(nullptr, 0, static_cast<int>(GetParam().gap.count()));
  }
  session.send("x");
  // The title with the x typed, every cell in its colours, the cursor after the x.
  const auto exact = [&] {
    return view.rowText(1) == titleRow && view.rowText(9) == std::string(78, '*') &&
           view.rowText(titlePromptLine) == titlePromptRow + " x" &&
           cellNotYellowOnBlue(view.screen()).empty() && view.screen().cursorVisible() &&
           view.screen().cursorRow() == titlePromptLine && view.screen().cursorColumn() == 26;
  };
  ASSERT_TRUE(view.waitFor(exact)) << view.screenText();
  // Whatever the burst still brings comes within this time, and ends exact.
  session.readFor(std::chrono::milliseconds(300));
  ASSERT_TRUE(view.waitFor(exact)) << view.screenText();
  const std::size_t redraws = fullRedraws(session.takeOutput());
  EXPECT_GE(redraws, 1u);
  EXPECT_LE(redraws, 10u) << "after " << resizes << " resizes";
}

INSTANTIATE_TEST_SUITE_P(Bursts, ResizeStorm,
                         testing::Values(ResizeBurst{"AtOnce", 1000, std::chrono::milliseconds(0)},
                                         ResizeBurst{"OneEveryMillisecond", 200,
                                                     std::chrono::milliseconds(1)}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vexlin::test_support
