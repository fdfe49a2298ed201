// Signals in the hard cases: a terminal that no longer takes output (the
// ending signals and the stops), a signal mask or ignored signals inherited
// from the parent, and no way to set the signals up at all.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <termios.h>

#include <chrono>
#include <csignal>
#include <string>

#include "support/e2e/screens.h"
#include "support/e2e/terminal_view.h"

namespace vexlin::test_support {
namespace {

struct EndingSignal {
  const char* name;
  void (*send)(PtySession&);
  int signal;
};
void PrintTo(const EndingSignal& ending, std::ostream* os) { *os << ending.name; }

class EndingWithOutputBlocked : public testing::TestWithParam<EndingSignal> {};

// A run that waited for the output to drain would still be running at the
// deadline: nothing drains it.
TEST_P(EndingWithOutputBlocked, EndsAtOnceAndPutsTheModesBack) {
  TerminalView view;
  ASSERT_TRUE(view.waitForRow(titlePromptLine, titlePromptRow)) << view.screenText();
  ASSERT_TRUE(view.session().blockOutput());
  GetParam().send(view.session());
  const std::optional<int> status = view.session().waitStatus(std::chrono::seconds(5));
  ASSERT_TRUE(status) << "still running with its output blocked";
  EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == GetParam().signal) << *status;
  EXPECT_TRUE(sameModes(view.session().slaveModes(), view.session().initialModes()));
}

INSTANTIATE_TEST_SUITE_P(
    Signals, EndingWithOutputBlocked,
    testing::Values(EndingSignal{"Terminate", [](PtySession& s) { s.signal(SIGTERM); }, SIGTERM},
                    EndingSignal{"Interrupt", [](PtySession& s) { s.signal(SIGINT); }, SIGINT},
                    EndingSignal{"Hangup", [](PtySession& s) { s.signal(SIGHUP); }, SIGHUP},
                    EndingSignal{"Quit", [](PtySession& s) { s.signal(SIGQUIT); }, SIGQUIT},
                    EndingSignal{"CtrlC",
                                 [](PtySession& s) {
                                   // The keys that filled the input would hold it back.
                                   s.discardInput();
                                   s.send("\x03");
                                 },
                                 SIGINT}),
    [](const auto& info) { return std::string(info.param.name); });

// How the stop comes; the shell stand-in stops by SIGSTOP whichever it is.
struct StopSignal {
  const char* name;
  void (*send)(PtySession&);
};
void PrintTo(const StopSignal& stop, std::ostream* os) { *os << stop.name; }

// The program as a shell's job, so that a stop is not refused; the shell
// stand-in stops with it and passes the continue on.
PtySession::Options asJob() {
  PtySession::Options options;
  options.asJob = true;
  return options;
}

// A table of a million rows with 400 Enters typed ahead, into a terminal
// whose reader has paused: the program writes page after page until the
// terminal's queue is full, and is then blocked writing.
void stallDuringALongTable(TerminalView& view) {
  PtySession& session = view.session();
  ASSERT_TRUE(view.waitForRow(titlePromptLine, titlePromptRow)) << view.screenText();
  session.send("\r\r");
  ASSERT_TRUE(view.waitForRow(menuPromptLine, menuPromptRow)) << view.screenText();
  session.pauseOutput();
  session.send("1\r10\r100\r1\r1000000\r1\r" + std::string(400, '\r'));
  ASSERT_TRUE(session.outputStalls());
}

class StoppingWithOutputBlocked : public testing::TestWithParam<StopSignal> {};

// Every typed Ctrl-Z, which empties the terminal's queues, only lets the
// program write the next pages. A stop acted on only once the output moved
// again would leave it running, with the terminal raw, for as long as the
// reader stays paused.
TEST_P(StoppingWithOutputBlocked, StopsAtOnceWithTheModesBackAndRedrawsOnContinue) {
  TerminalView view(asJob());
  PtySession& session = view.session();
  ASSERT_NO_FATAL_FAILURE(stallDuringALongTable(view));
  GetParam().send(session);
  const std::optional<int> stopped = session.waitStatus(std::chrono::seconds(1), true);
  ASSERT_TRUE(stopped && WIFSTOPPED(*stopped)) << "still running with its output blocked";
  EXPECT_TRUE(sameModes(session.slaveModes(), session.initialModes()));
  view.catchUp();
  const std::size_t continuedAt = session.output().size();
  session.unblockOutput();
  session.signal(SIGCONT);
  // Once the pages of the Enters already read are out, the wait for the
  // next key takes the terminal again and draws the whole screen.
  const auto redrawnAndRaw = [&] {
    return fullRedraws(session.output().substr(continuedAt)) == 1 &&
           (session.slaveModes().c_lflag & (ICANON | ECHO)) == 0 &&
           view.screenText().find("Press <ENTER> to continue ?") != std::string::npos &&
           view.screen().cursorVisible();
  };
  EXPECT_TRUE(view.waitFor(redrawnAndRaw, std::chrono::seconds(20)))
      << fullRedraws(session.output().substr(continuedAt)) << " full redraws\n"
      << view.screenText();
}

INSTANTIATE_TEST_SUITE_P(
    Signals, StoppingWithOutputBlocked,
    testing::Values(
        StopSignal{"CtrlZ", [](PtySession& s) { s.send("\x1a"); }},
        StopSignal{"TerminalStop", [](PtySession& s) { s.signalForeground(SIGTSTP); }},
        StopSignal{"BackgroundOutput", [](PtySession& s) { s.signalForeground(SIGTTOU); }},
        StopSignal{"BackgroundInput", [](PtySession& s) { s.signalForeground(SIGTTIN); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A signal sent with kill, to the program's job: an ending one or a stop.
struct SignalFromOutside {
  const char* name;
  int signal;
  bool stops;
};
void PrintTo(const SignalFromOutside& sent, std::ostream* os) { *os << sent.name; }

class SignalWithTheTerminalStalled : public testing::TestWithParam<SignalFromOutside> {};

// The terminal's queue full of pages no one will see, and a signal that
// does not come from the keyboard, so nothing empties that queue first.
// Once the terminal drains, what the shell writes next must come below the
// screen, in the terminal's own colours, with the cursor shown.
TEST_P(SignalWithTheTerminalStalled, LeavesTheDisplayPutBackOnceTheTerminalDrains) {
  TerminalView view(asJob());
  PtySession& session = view.session();
  ASSERT_NO_FATAL_FAILURE(stallDuringALongTable(view));
  session.signalForeground(GetParam().signal);
  const std::optional<int> status = session.waitStatus(std::chrono::seconds(5), GetParam().stops);
  ASSERT_TRUE(status) << "still running with its output stalled";
  if (GetParam().stops) {
    EXPECT_TRUE(WIFSTOPPED(*status)) << *status;
  } else {
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == GetParam().signal) << *status;
  }
  session.unblockOutput();
  const TerminalScreen& screen = view.screen();
  ASSERT_TRUE(view.waitFor([&] { return screen.cursorVisible() && screen.cursorRow() == 25; }))
      << "cursor at row " << screen.cursorRow() << (screen.cursorVisible() ? "" : ", hidden");
  EXPECT_EQ(screen.cursorColumn(), 1);
  session.writeToTerminal("$ ");
  ASSERT_TRUE(view.waitForRow(25, "$")) << view.screenText();
  const TerminalCell prompt = screen.cell(25, 1);
  EXPECT_EQ(prompt.foreground, TerminalColour{});
  EXPECT_EQ(prompt.background, TerminalColour{});
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalWithTheTerminalStalled,
                         testing::Values(SignalFromOutside{"Terminate", SIGTERM, false},
                                         SignalFromOutside{"Hangup", SIGHUP, false},
                                         SignalFromOutside{"Quit", SIGQUIT, false},
                                         SignalFromOutside{"Interrupt", SIGINT, false},
                                         SignalFromOutside{"TerminalStop", SIGTSTP, true},
                                         SignalFromOutside{"BackgroundInput", SIGTTIN, true},
                                         SignalFromOutside{"BackgroundOutput", SIGTTOU, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each resize would redraw the whole screen, one after another, once the
// output moved again.
TEST(ResizesWithOutputBlocked, GiveOneRedrawOnceTheOutputMoves) {
  TerminalView view;
  ASSERT_TRUE(view.waitForRow(titlePromptLine, titlePromptRow)) << view.screenText();
  ASSERT_TRUE(view.session().blockOutput());
  view.session().takeOutput();
  for (int resize = 0; resize < 100; ++resize) {
    view.session().resize(resize % 2 == 0 ? 30 : 25, resize % 2 == 0 ? 90 : 80);
  }
  view.session().unblockOutput();
  view.session().discardInput();
  // The keys already read may end in a typed x.
  view.session().send("\x7f\x7f!");
  ASSERT_TRUE(view.waitForRow(titlePromptLine, titlePromptRow + " !", std::chrono::seconds(20)))
      << view.screenText();
  EXPECT_EQ(view.rowText(1), titleRow);
  EXPECT_LE(fullRedraws(view.session().takeOutput()), 2u);
}

class InheritedMask : public testing::TestWithParam<EndingSignal> {};

TEST_P(InheritedMask, DoesNotHoldBackResizesOrTheEnd) {
  PtySession::Options options;
  options.blockedSignals = {SIGINT, SIGWINCH, SIGTERM};
  TerminalView view(options);
  ASSERT_TRUE(view.waitForRow(titlePromptLine, titlePromptRow)) << view.screenText();
  view.session().resize(20, 70);
  ASSERT_TRUE(view.waitFor([&] { return view.rowText(1).find("70x20") != std::string::npos; }))
      << view.screenText();
  GetParam().send(view.session());
  const std::optional<int> status = view.session().waitStatus();
  ASSERT_TRUE(status) << "still running";
  EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == GetParam().signal) << *status;
  EXPECT_TRUE(sameModes(view.session().slaveModes(), view.session().initialModes()));
}

INSTANTIATE_TEST_SUITE_P(
    Signals, InheritedMask,
    testing::Values(EndingSignal{"CtrlC", [](PtySession& s) { s.send("\x03"); }, SIGINT},
                    EndingSignal{"Terminate", [](PtySession& s) { s.signal(SIGTERM); }, SIGTERM}),
    [](const auto& info) { return std::string(info.param.name); });

class IgnoredAtStart : public testing::TestWithParam<int> {};

TEST_P(IgnoredAtStart, StaysIgnored) {
  PtySession::Options options;
  options.ignoredSignals = {GetParam()};
  TerminalView view(options);
  ASSERT_TRUE(view.waitForRow(titlePromptLine, titlePromptRow)) << view.screenText();
  view.session().signal(GetParam());
  view.session().send("a");
  EXPECT_TRUE(view.waitForRow(titlePromptLine, titlePromptRow + " a")) << view.screenText();
  EXPECT_FALSE(view.session().waitStatus(std::chrono::milliseconds(0)));
}

INSTANTIATE_TEST_SUITE_P(Signals, IgnoredAtStart, testing::Values(SIGTERM, SIGUSR1, SIGALRM));

// A realtime signal waits for its handler, which comes after the first
// screen: it then ends the run with the terminal put back.
TEST(HeldBackSignal, ARealtimeSignalWaitingAtStartEndsTheRunOnceTheFirstScreenIsOut) {
  PtySession::Options options;
  options.pendingSignals = {SIGRTMIN};
  TerminalView view(options);
  const std::optional<int> status = view.session().waitStatus();
  ASSERT_TRUE(status) << "still running";
  EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGRTMIN) << *status;
  EXPECT_TRUE(sameModes(view.session().slaveModes(), view.session().initialModes()));
  view.catchUp();
  EXPECT_NE(view.screenText().find(titlePromptRow), std::string::npos) << view.screenText();
}

// Without the signal pipe no handler could restore the terminal: the
// program leaves before it changes anything.
TEST(SignalSetUp, AFailureEndsTheProgramBeforeTheTerminalChanges) {
  PtySession::Options options;
  options.errorsToPipe = true;
  options.openFileLimit = 4;  // room for one descriptor, a pipe needs two
  PtySession session(vexlinBinary(), options);
  const std::optional<int> status = session.waitStatus();
  ASSERT_TRUE(status) << "still running";
  ASSERT_TRUE(WIFEXITED(*status)) << *status;
  EXPECT_EQ(WEXITSTATUS(*status), 1);
  EXPECT_EQ(session.errors(), "vexlin: cannot set up the signals: Too many open files\n");
  EXPECT_EQ(session.output(), "");
  EXPECT_TRUE(sameModes(session.slaveModes(), session.initialModes()));
}

}  // namespace
}  // namespace vexlin::test_support
