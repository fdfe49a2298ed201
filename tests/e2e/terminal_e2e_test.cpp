// The real program in an 80x25 pseudo-terminal, read back through libvterm.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>
#include <string>

#include "support/e2e/screens.h"
#include "support/e2e/terminal_view.h"

namespace vexlin::test_support {
namespace {

// Each test runs the program in a pseudo-terminal, feeds it keys, resizes or signals, and checks
// the drawn screen, the terminal modes and the way the process ends. Tests on the shared fixture
// begin once the title prompt is drawn; those that need special start options build their own
// view, since options have to be in place before the program starts. Output arrives in its own
// time, so screen checks wait for a text, and once the program has ended or stopped, catchUp comes
// before the screen is read directly.
const TerminalColour yellow = TerminalColour::palette(11);  // bright yellow, SGR 93
const TerminalColour blue = TerminalColour::palette(4);     // SGR 44

class TerminalRun : public testing::Test {
 protected:
  // GoogleTest skips the test body after a fatal failure here, so the bodies can take the title
  // prompt for granted.
  void SetUp() override {
    ASSERT_TRUE(view.waitForRow(titlePromptLine, titlePromptRow)) << view.screenText();
  }
  // The second argument is the whole input line after the prompt, not just what these keys add to
  // it: text left by an earlier call has to be included.
  void typeAtTitle(const std::string& keys, const std::string& shown) {
    view.session().send(keys);
    EXPECT_TRUE(view.waitForRow(titlePromptLine, titlePromptRow + " " + shown))
        << view.rowText(titlePromptLine);
  }
  // The instruction prompt takes the same row as the title prompt, so only its text tells that the
  // first Enter was acted on. The second Enter waits for that.
  void goToMenu() {
    view.session().send("\r");
    ASSERT_TRUE(view.waitForRow(titlePromptLine, instructionPromptRow)) << view.screenText();
    view.session().send("\r");
    ASSERT_TRUE(view.waitForRow(menuPromptLine, menuPromptRow)) << view.screenText();
  }

  // GoogleTest builds a new fixture object for each test, so no typed keys or modes carry over
  // from one test to the next.
  TerminalView view;
};

TEST_F(TerminalRun, TitleScreenIsYellowOnBlueInEveryCell) {
  EXPECT_EQ(view.rowText(1), titleRow);
  EXPECT_EQ(view.rowText(9), std::string(78, '*'));
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      // Colours are checked on blank cells too, which a comparison of row text cannot do. ASSERT
      // stops at the first wrong cell instead of reporting up to 2000.
      const TerminalCell cell = view.screen().cell(row, column);
      ASSERT_EQ(cell.foreground, yellow) << row << "," << column;
      ASSERT_EQ(cell.background, blue) << row << "," << column;
    }
  }
  EXPECT_EQ(view.screen().cursorRow(), 24);
  // The prompt text fills columns 1 to 23 and a blank column 24, so typing starts at 25.
  EXPECT_EQ(view.screen().cursorColumn(), 25);
  EXPECT_TRUE(view.screen().cursorVisible());
}

struct TypedKeys {
  const char* name;
  std::string keys;
  std::string shown;  // from column 25 of row 24
};
void PrintTo(const TypedKeys& keys, std::ostream* os) { *os << keys.name; }

// TerminalRun already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class TypingAtTitle : public TerminalRun, public testing::WithParamInterface<TypedKeys> {};

// Every case ends with '!', which no earlier state of the line shows.
TEST_P(TypingAtTitle, ShowsTheLineAsEdited) {
  // For Delete the keys are abc, 0x7f and !, and the row must end in "ab!". Without the mark, a
  // wait for "ab" could succeed before the c was even read.
  typeAtTitle(GetParam().keys + "!", GetParam().shown + "!");
}

// A key with code zero shows as one blank, so "ab", Up, "c" reads "ab c", while reports, replies
// and paste markers leave no cell at all. Alt with Left is such a key too and deletes nothing,
// unlike the plain arrow. Some literals are split before a b because a hex escape would otherwise
// take that letter as another digit.
INSTANTIATE_TEST_SUITE_P(
    Keys, TypingAtTitle,
    testing::Values(TypedKeys{"Printable", "abc 12", "abc 12"},
                    TypedKeys{"Delete", "abc\x7f", "ab"}, TypedKeys{"BackspaceByte", "abc\b", "ab"},
                    TypedKeys{"LeftArrow", "abc\x1b[D", "ab"},
                    TypedKeys{"LeftArrowApplicationMode", "abc\x1bOD", "ab"},
                    TypedKeys{"UpArrowIsCodeZero", "ab\x1b[Ac", "ab c"},
                    TypedKeys{"FunctionKeyIsCodeZero", "ab\x1bOPc", "ab c"},
                    TypedKeys{"F5IsCodeZero", "ab\x1b[15~c", "ab c"},
                    TypedKeys{"ModifiedArrowIsCodeZero", "ab\x1b[1;5Cc", "ab c"},
                    TypedKeys{"AltXIsCodeZero", "ab\x1bxc", "ab c"},
                    TypedKeys{"AltUpIsCodeZero", "ab\x1b\x1b[Ac", "ab c"},
                    TypedKeys{"AltLeftIsCodeZero", "ab\x1b\x1b[Dc", "ab c"},
                    TypedKeys{"LinuxConsoleF1IsCodeZero", "a\x1b[[Ab", "a b"},
                    TypedKeys{"X10MouseReportGivesNothing", "a\x1b[M !!b", "ab"},
                    TypedKeys{"SgrMouseReportGivesNothing", "a\x1b[<0;3;4M\x1b[<0;3;4mb", "ab"},
                    TypedKeys{"UrxvtMouseReportGivesNothing", "a\x1b[32;10;5Mb", "ab"},
                    TypedKeys{"OscReplyGivesNothing", "a\x1b]11;rgb:0000/0000/aaaa\x1b\\b", "ab"},
                    TypedKeys{"DcsReplyGivesNothing", "a\x1bP1$r0m\ab", "ab"},
                    TypedKeys{"PasteMarkersGiveNothing", "\x1b[200~ab\x1b[201~", "ab"},
                    TypedKeys{"Utf8Letters", "x\xc3\xa9\xc2\xa3", "x\xc3\xa9\xc2\xa3"},
                    TypedKeys{"Utf8OutsideTheCodePage",
                              "a\xe2\x82\xac"
                              "b",
                              "a b"},
                    TypedKeys{"TabShowsItsGlyph", "a\tb",
                              "a\xe2\x97\x8b"
                              "b"},
                    TypedKeys{"CtrlAShowsItsGlyph", "a\x01", "a\xe2\x98\xba"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TerminalRun, LoneEscClearsTheLineWhereAnArrowKeyDoesNot) {
  typeAtTitle("abc\x1b[D!", "ab!");
  // The wait for the empty prompt has to come before the d is typed: an ESC with a letter close
  // behind it would read as Alt with that letter.
  view.session().send("\x1b");
  EXPECT_TRUE(view.waitForRow(titlePromptLine, titlePromptRow)) << view.rowText(titlePromptLine);
  typeAtTitle("d", "d");
}

// A Left arrow split across a slow link, its halves further apart than
// the default timeout: ESCDELAY keeps them one key, and so does a value
// beyond the longest timeout, which stands for the longest.
struct EscDelay {
  const char* name;
  // Kept as text because the largest value fits no 64-bit integer.
  const char* value;
};
void PrintTo(const EscDelay& delay, std::ostream* os) { *os << delay.value; }

class EscTimeout : public testing::TestWithParam<EscDelay> {};

TEST_P(EscTimeout, EscDelayFromTheEnvironmentIsHonoured) {
  PtySession::Options options;
  options.environment.push_back(std::string("ESCDELAY=") + GetParam().value);
  TerminalView view(options);
  ASSERT_TRUE(view.waitForRow(titlePromptLine, titlePromptRow)) << view.screenText();
  view.session().send("ab\x1b");
  // Half a second passes between the two halves of the arrow sequence.
  view.session().readFor(std::chrono::milliseconds(500));
  view.catchUp();
  // An ESC already taken as a key of its own would have cleared the line, so "ab" still standing
  // shows that it is being held.
  EXPECT_EQ(view.rowText(titlePromptLine), titlePromptRow + " ab");
  // The rest completes ESC [ D, which deletes the b, and the mark then gives "a!".
  view.session().send("[D!");
  EXPECT_TRUE(view.waitForRow(titlePromptLine, titlePromptRow + " a!"))
      << view.rowText(titlePromptLine);
}

INSTANTIATE_TEST_SUITE_P(Milliseconds, EscTimeout,
                         testing::Values(EscDelay{"FiveSeconds", "5000"},
                                         EscDelay{"LargestSigned64Bit", "9223372036854775807"},
                                         EscDelay{"BeyondAny64Bit", "99999999999999999999"}),
                         [](const auto& info) { return std::string(info.param.name); });

// An Enter pressed while the program starts reaches it as LF: the line
// discipline turns CR into LF until raw mode is set.
TEST(Typeahead, EnterTypedBeforeRawModeIsEnter) {
  PtySession::Options options;
  options.typeahead = "\r";
  TerminalView view(options);
  // No wait for the title comes first, as the queued Enter may take the program past it at once.
  EXPECT_TRUE(view.waitForRow(titlePromptLine, instructionPromptRow)) << view.screenText();
}

TEST_F(TerminalRun, TooSmallTerminalShowsTheNoticeThenTheScreenAgain) {
  // The arguments are rows, then columns, while the notice gives columns first: 70x20.
  view.session().resize(20, 70);
  // The notice says how large the terminal must be and how large it is.
  ASSERT_TRUE(view.waitFor([&] {
    const std::string notice = view.rowText(1);
    return notice.find("80x25") != std::string::npos && notice.find("70x20") != std::string::npos;
  })) << view.screenText();
  // At 70 columns the notice fits on one row, and nothing of the title may remain below it.
  EXPECT_EQ(view.rowText(2), "");
  view.session().send("xy");  // keys still reach the program
  view.session().resize(25, 80);
  ASSERT_TRUE(view.waitForRow(titlePromptLine, titlePromptRow + " xy")) << view.screenText();
  EXPECT_EQ(view.rowText(1), titleRow);
  // This corner lies outside the 70x20 area, so it shows that the redraw covers the regained
  // cells.
  EXPECT_EQ(view.screen().cell(25, 80).background, blue);
}

// Too small even for the notice on one row: it is wrapped, each size whole.
TEST_F(TerminalRun, NoticeWrapsOnATinyTerminalAndTheMenuReturnsAt80x25) {
  goToMenu();
  view.session().resize(3, 20);
  // "80x25 needed; 20x3" takes 18 of the 20 columns; " here" would make 23, so the last word moves
  // to row 2.
  ASSERT_TRUE(view.waitFor([&] {
    return view.rowText(1) == "80x25 needed; 20x3" && view.rowText(2) == "here";
  })) << view.screenText();
  EXPECT_EQ(view.rowText(3), "");
  view.session().resize(25, 80);
  ASSERT_TRUE(view.waitForRow(menuPromptLine, menuPromptRow)) << view.screenText();
  EXPECT_EQ(view.rowText(3), std::string(29, ' ') + "RaVozurerava Calculations");
  // The notice stood on row 1, which the menu leaves blank, so its text must be gone while the
  // background is painted again.
  EXPECT_EQ(view.rowText(1), "");
  EXPECT_EQ(view.screen().cell(1, 1).background, blue);
}

TEST_F(TerminalRun, ChoiceThreeEndsWithStatusZeroAndLeavesTheMenu) {
  const termios during = view.session().slaveModes();
  EXPECT_EQ(during.c_lflag & (ICANON | ECHO | IEXTEN), 0u);
  EXPECT_EQ(during.c_iflag & (ICRNL | IXON), 0u);
  // ISIG stays on so that the terminal itself turns Ctrl-C and Ctrl-Z into signals; the tests that
  // type those keys depend on it.
  EXPECT_NE(during.c_lflag & ISIG, 0u);
  goToMenu();
  view.session().send("3\r");
  const std::optional<int> status = view.session().waitStatus();
  ASSERT_TRUE(status);
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
  view.catchUp();
  // Leaving does not clear the screen: the menu and the typed choice stay readable.
  EXPECT_EQ(view.rowText(menuPromptLine), menuPromptRow + " 3");
  EXPECT_EQ(view.rowText(3), std::string(29, ' ') + "RaVozurerava Calculations");
  EXPECT_TRUE(sameModes(view.session().slaveModes(), view.session().initialModes()));
  EXPECT_TRUE(view.screen().cursorVisible());
  EXPECT_EQ(view.screen().cursorRow(), 24);  // the start of row 24, after Enter
  EXPECT_EQ(view.screen().cursorColumn(), 1);
}

struct WayOut {
  const char* name;
  void (*leave)(PtySession&);
  int signal;
};
void PrintTo(const WayOut& way, std::ostream* os) { *os << way.name; }

class EndedBySignal : public TerminalRun, public testing::WithParamInterface<WayOut> {};

TEST_P(EndedBySignal, RestoresTheTerminalAndEndsAsTheSignalWould) {
  GetParam().leave(view.session());
  const std::optional<int> status = view.session().waitStatus();
  ASSERT_TRUE(status);
  // The process must really die of the signal, as its parent sees it; an ordinary exit with a
  // status such as 128 plus the number would fail here.
  EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == GetParam().signal) << *status;
  EXPECT_TRUE(sameModes(view.session().slaveModes(), view.session().initialModes()));
  view.catchUp();
  EXPECT_TRUE(view.screen().cursorVisible());
  // What the shell writes next has the terminal's own colours.
  const int row = view.screen().cursorRow();
  // The position is read before the write, because the $ moves the cursor on.
  const int column = view.screen().cursorColumn();
  view.session().writeToTerminal("$");
  ASSERT_TRUE(view.waitFor([&] { return view.screen().cell(row, column).text == "$"; }));
  EXPECT_EQ(view.screen().cell(row, column).foreground, TerminalColour{});
  EXPECT_EQ(view.screen().cell(row, column).background, TerminalColour{});
}

// The # operator takes the argument unexpanded, so SIGNAL_ROW(SIGQUIT) is named "SIGQUIT" rather
// than by its number, and the same signal is both sent and expected.
#define SIGNAL_ROW(NAME)                                \
  WayOut {                                              \
#NAME, [](PtySession & s) { s.signal(NAME); }, NAME \
  }

// CtrlC goes in as a typed byte and relies on the terminal to raise SIGINT; the other rows send
// their signal directly.
INSTANTIATE_TEST_SUITE_P(
    Signals, EndedBySignal,
    testing::Values(WayOut{"CtrlC", [](PtySession& s) { s.send("\x03"); }, SIGINT},
                    WayOut{"Terminate", [](PtySession& s) { s.signal(SIGTERM); }, SIGTERM},
                    WayOut{"HangupSignal", [](PtySession& s) { s.signal(SIGHUP); }, SIGHUP},
                    WayOut{"Crash", [](PtySession& s) { s.signal(SIGSEGV); }, SIGSEGV},
                    WayOut{"Abort", [](PtySession& s) { s.signal(SIGABRT); }, SIGABRT},
                    SIGNAL_ROW(SIGQUIT), SIGNAL_ROW(SIGUSR1), SIGNAL_ROW(SIGUSR2),
                    SIGNAL_ROW(SIGALRM), SIGNAL_ROW(SIGVTALRM), SIGNAL_ROW(SIGPROF),
                    SIGNAL_ROW(SIGXCPU), SIGNAL_ROW(SIGXFSZ), SIGNAL_ROW(SIGSYS),
                    SIGNAL_ROW(SIGTRAP), SIGNAL_ROW(SIGPWR), SIGNAL_ROW(SIGSTKFLT),
                    SIGNAL_ROW(SIGIO),
                    WayOut{"Realtime", [](PtySession& s) { s.signal(SIGRTMIN); }, SIGRTMIN}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TerminalStop, CtrlZRestoresAndStopsThenContinueRedrawsOnce) {
  PtySession::Options options;
  // The kernel discards a terminal stop for an orphaned process group, so the program has to run
  // as a job for Ctrl-Z to stop it.
  options.asJob = true;
  TerminalView view(options);
  PtySession& session = view.session();
  ASSERT_TRUE(view.waitForRow(titlePromptLine, titlePromptRow)) << view.screenText();
  session.send("ab");
  ASSERT_TRUE(view.waitForRow(titlePromptLine, titlePromptRow + " ab")) << view.screenText();
  session.send("\x1a");
  // The last argument makes the wait report a stop as well as an end.
  const std::optional<int> stopped = session.waitStatus(std::chrono::seconds(5), true);
  ASSERT_TRUE(stopped && WIFSTOPPED(*stopped)) << stopped.value_or(-1);
  EXPECT_TRUE(sameModes(session.slaveModes(), session.initialModes()));
  // The shell writes over the screen while the program is stopped.
  session.writeToTerminal("\x1b[H\x1b[J[1]+  Stopped\r\n$ fg\r\n");
  view.catchUp();
  // Drops what was recorded so far, so that the count at the end covers only output after the
  // continue. It has to come before SIGCONT.
  session.takeOutput();
  session.signal(SIGCONT);
  ASSERT_TRUE(view.waitForRow(1, titleRow)) << view.screenText();
  session.send("c");
  // "abc" shows that the "ab" typed before the stop was kept. Once the c is drawn, the program is
  // reading keys again, so the modes can be checked.
  ASSERT_TRUE(view.waitForRow(titlePromptLine, titlePromptRow + " abc")) << view.screenText();
  const termios during = session.slaveModes();
  EXPECT_EQ(during.c_lflag & (ICANON | ECHO), 0u);
  EXPECT_EQ(fullRedraws(session.takeOutput()), 1u);
}

}  // namespace
}  // namespace vexlin::test_support
