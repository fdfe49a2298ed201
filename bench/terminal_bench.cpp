// Terminal figures through a pseudo-terminal, each beside a reference run in
// the same process: the bytes of a full screen against ncurses, the bytes of
// an echoed key and of a Backspace, the key-to-echo latency against a raw
// echo program, and the time from exec to the title screen against the
// raw program's start.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "support/pty/pty_session.h"

namespace {

using vexlin::test_support::PtySession;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr char titleMark[] = "to start? ";
constexpr int startupRuns = 30;
constexpr int echoRounds = 6;
constexpr int keysPerRound = 45;

struct ScreenRun {
  std::size_t bytes = 0;
  double startupMs = 0;
};

bool hasTitle(const std::string& all) { return all.find(titleMark) != std::string::npos; }

// Starts the program and waits for the end of the title screen; the bytes
// are everything the program wrote until it fell quiet.
ScreenRun drawTitle(const std::string& program) {
  const auto start = Clock::now();
  PtySession session(program);
  ScreenRun run;
  if (!session.readUntil(hasTitle)) return run;
  run.startupMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  session.readFor(100ms);
  run.bytes = session.output().size();
  return run;
}

double percentile(std::vector<double> values, double fraction) {
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1))];
}

// The medians of the start-up times, the two programs started in turn.
std::pair<double, double> medianStartups(const std::string& program, const std::string& reference) {
  std::vector<double> programTimes;
  std::vector<double> referenceTimes;
  for (int run = 0; run < startupRuns; ++run) {
    programTimes.push_back(drawTitle(program).startupMs);
    referenceTimes.push_back(drawTitle(reference).startupMs);
  }
  return {percentile(programTimes, 0.5), percentile(referenceTimes, 0.5)};
}

struct EchoFigures {
  std::vector<double> latenciesUs;
  double bytesPerKey = 0;
  double bytesPerBackspace = 0;
};

// Sends a key and waits for the first byte of the answer, then for the
// rest of it; yields the latency to the first byte and the bytes in all.
std::pair<double, std::size_t> answerTo(PtySession& session, char key) {
  const std::size_t before = session.output().size();
  const auto sent = Clock::now();
  session.send(std::string(1, key));
  session.readUntil([before](const std::string& all) { return all.size() > before; }, 2s);
  const double latencyUs = std::chrono::duration<double, std::micro>(Clock::now() - sent).count();
  session.readFor(3ms);
  return {latencyUs, session.output().size() - before};
}

// Rounds of printable keys typed at the title prompt, each round taken
// back with Backspace, so the line never reaches the end of the row. The
// program and the reference take turns key by key, so both meet the same
// load of the machine.
std::pair<EchoFigures, EchoFigures> echoKeys(const std::string& program,
                                             const std::string& reference) {
  PtySession programSession(program);
  PtySession referenceSession(reference);
  PtySession* sessions[2] = {&programSession, &referenceSession};
  EchoFigures figures[2];
  std::size_t keyBytes[2] = {};
  std::size_t backspaceBytes[2] = {};
  for (PtySession* session : sessions) {
    session->readUntil(hasTitle);
    session->readFor(100ms);
  }
  for (int round = 0; round < echoRounds; ++round) {
    for (int key = 0; key < keysPerRound; ++key) {
      for (int which = 0; which < 2; ++which) {
        const auto [latencyUs, bytes] =
            answerTo(*sessions[which], static_cast<char>('a' + key % 26));
        figures[which].latenciesUs.push_back(latencyUs);
        keyBytes[which] += bytes;
      }
    }
    for (int key = 0; key < keysPerRound; ++key) {
      for (int which = 0; which < 2; ++which) {
        backspaceBytes[which] += answerTo(*sessions[which], '\x7f').second;
      }
    }
  }
  const double keys = echoRounds * keysPerRound;
  for (int which = 0; which < 2; ++which) {
    figures[which].bytesPerKey = static_cast<double>(keyBytes[which]) / keys;
    figures[which].bytesPerBackspace = static_cast<double>(backspaceBytes[which]) / keys;
  }
  return {figures[0], figures[1]};
}

}  // namespace

int main() {
  const std::string vexlin = VEXLIN_BINARY;
  const std::string curses = CURSES_REFERENCE;
  const std::string rawEcho = RAW_ECHO_REFERENCE;

  // Each figure shows as soon as it is measured.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  const ScreenRun vexlinScreen = drawTitle(vexlin);
  const ScreenRun cursesScreen = drawTitle(curses);
  std::printf("full title screen: vexlin %zu bytes, ncurses %zu bytes, ratio %.2f\n",
              vexlinScreen.bytes, cursesScreen.bytes,
              static_cast<double>(vexlinScreen.bytes) / static_cast<double>(cursesScreen.bytes));

  const auto [vexlinEcho, rawEchoFigures] = echoKeys(vexlin, rawEcho);
  std::printf("bytes per echoed key: %.2f; per Backspace: %.2f (over %d keys each)\n",
              vexlinEcho.bytesPerKey, vexlinEcho.bytesPerBackspace, echoRounds * keysPerRound);
  const double vexlinMedian = percentile(vexlinEcho.latenciesUs, 0.5);
  const double rawMedian = percentile(rawEchoFigures.latenciesUs, 0.5);
  const double vexlinP90 = percentile(vexlinEcho.latenciesUs, 0.9);
  const double rawP90 = percentile(rawEchoFigures.latenciesUs, 0.9);
  std::printf(
      "key-to-echo latency: vexlin median %.1f us, p90 %.1f us; raw echo median %.1f us, "
      "p90 %.1f us; ratio median %.2f, p90 %.2f (%zu keys)\n",
      vexlinMedian, vexlinP90, rawMedian, rawP90, vexlinMedian / rawMedian, vexlinP90 / rawP90,
      vexlinEcho.latenciesUs.size());

  const auto [vexlinStartup, rawStartup] = medianStartups(vexlin, rawEcho);
  std::printf(
      "exec to title screen (median of %d): vexlin %.2f ms, raw reference %.2f ms, "
      "ratio %.2f\n",
      startupRuns, vexlinStartup, rawStartup, vexlinStartup / rawStartup);
  return 0;
}
