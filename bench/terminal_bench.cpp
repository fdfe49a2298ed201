// Terminal figures through a pseudo-terminal, each beside a reference run in
// the same process: the bytes of a full screen against ncurses, the bytes of
// an echoed key and of a Backspace, the key-to-echo latency against a raw
// echo program, the pages of a long table typed ahead against a raw replay
// of the same screens (with the renderer's own work on them), and the time
// from exec to the title screen against the raw program's start. Another
// build of vexlin to measure may be named as the argument.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "pty_style.h"
#include "support/core/recorded_run.h"
#include "support/pty/pty_session.h"
#include "terminal/renderer.h"
#include "workloads.h"

namespace {

using vexlin::test_support::PtySession;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr char titleMark[] = "to start? ";
constexpr int startupRuns = 100;
constexpr int echoRounds = 6;
constexpr int keysPerRound = 45;

struct ScreenRun {
  std::size_t bytes = 0;
  double startupMs = 0;
};

bool hasTitle(const std::string& all) { return all.find(titleMark) != std::string::npos; }

// Starts the program and waits for the end of the title screen; with
// `bytes`, also until it falls quiet, to count everything it wrote.
ScreenRun drawTitle(const std::string& program, bool bytes = true) {
  const auto start = Clock::now();
  PtySession session(program);
  ScreenRun run;
  if (!session.readUntil(hasTitle)) return run;
  run.startupMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  if (!bytes) return run;
  session.readFor(100ms);
  run.bytes = session.output().size();
  return run;
}

double percentile(std::vector<double> values, double fraction) {
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1))];
}

// The medians of the start-up times, the programs started in turn.
std::vector<double> medianStartups(const std::vector<std::string>& programs) {
  std::vector<std::vector<double>> times(programs.size());
  for (int run = 0; run < startupRuns; ++run) {
    for (std::size_t program = 0; program < programs.size(); ++program) {
      times[program].push_back(drawTitle(programs[program], false).startupMs);
    }
  }
  std::vector<double> medians;
  for (const std::vector<double>& each : times) medians.push_back(percentile(each, 0.5));
  return medians;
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

// A separation table of 10,000 rows, 715 pages, typed at once at the title:
// the program draws each page while the keys for the next are waiting.
constexpr int tablePages = 715;
std::string tableKeys() { return vexlin::bench::separationTableKeys("2500.75", ".25", tablePages); }
// The menu again after the table's last page.
bool tableDone(const std::string& all) {
  const std::size_t lastPage = all.rfind("return to Menu");
  return lastPage != std::string::npos &&
         all.find("Option you want", lastPage) != std::string::npos;
}

// The processor time the process has had so far, in nanoseconds (Linux).
double cpuNanoseconds(pid_t pid) {
  std::ifstream schedstat("/proc/" + std::to_string(pid) + "/schedstat");
  double running = 0;
  schedstat >> running;
  return running;
}

struct TypedAhead {
  double cpuUsPerPage = 0;
  double wallMs = 0;
  std::size_t bytes = 0;
};

// Starts the program, waits for its title, types the keys and waits for the
// table's end.
TypedAhead typeAhead(const std::string& program, const PtySession::Options& options) {
  PtySession session(program, options);
  TypedAhead figures;
  if (!session.readUntil(hasTitle)) return figures;
  session.readFor(100ms);
  const std::size_t before = session.output().size();
  const double cpuBefore = cpuNanoseconds(session.pid());
  const auto start = Clock::now();
  session.send(tableKeys());
  if (!session.readUntil(tableDone, 60s)) return figures;
  figures.wallMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  figures.cpuUsPerPage = (cpuNanoseconds(session.pid()) - cpuBefore) / 1e3 / tablePages;
  figures.bytes = session.output().size() - before;
  return figures;
}

// Each screen of the table's run written whole, for the raw replay.
std::string writeReplayFile(const std::vector<vexlin::test_support::Shown>& shown,
                            const vexlin::TerminalStyle& style) {
  char path[] = "/tmp/vexlin-replay-XXXXXX";
  const int fd = ::mkstemp(path);
  if (fd < 0) return {};
  ::close(fd);
  std::ofstream file(path, std::ios::binary);
  vexlin::Renderer renderer(style);
  for (const vexlin::test_support::Shown& each : shown) {
    renderer.invalidate();
    const std::string bytes = renderer.render(each.screen, each.cursorVisible);
    const auto length = static_cast<std::uint32_t>(bytes.size());
    file.write(reinterpret_cast<const char*>(&length), sizeof length);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  return path;
}

// The renderer's own work on the screens, one after another as the program
// shows them, in microseconds a page: the best of a few rounds.
double rendererUsPerPage(const std::vector<vexlin::test_support::Shown>& shown,
                         const vexlin::TerminalStyle& style) {
  double best = 1e300;
  std::size_t bytes = 0;
  for (int round = 0; round < 5; ++round) {
    vexlin::Renderer renderer(style);
    const auto start = Clock::now();
    for (const vexlin::test_support::Shown& each : shown) {
      bytes += renderer.render(each.screen, each.cursorVisible).size();
    }
    best = std::min(best, std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  if (bytes == 0) std::printf("nothing rendered\n");
  return best / tablePages;
}

void pagesTypedAhead(const std::string& vexlin) {
  const vexlin::TerminalStyle style = vexlin::bench::ptyStyleOf("xterm-256color");
  // The title first, then a screen for each key.
  const std::vector<vexlin::test_support::Shown> shown =
      vexlin::test_support::screensShownFor(vexlin::test_support::keysOf(tableKeys()));
  const std::string replayFile = writeReplayFile(shown, style);
  PtySession::Options replayOptions;
  replayOptions.environment.push_back("VEXLIN_REPLAY=" + replayFile);
  TypedAhead program;
  TypedAhead replay;
  // The best of a few, the two taken in turn.
  for (int round = 0; round < 3; ++round) {
    const TypedAhead programRun = typeAhead(vexlin, PtySession::Options{});
    const TypedAhead replayRun = typeAhead(RAW_REPLAY_REFERENCE, replayOptions);
    if (round == 0 || programRun.cpuUsPerPage < program.cpuUsPerPage) program = programRun;
    if (round == 0 || replayRun.cpuUsPerPage < replay.cpuUsPerPage) replay = replayRun;
  }
  ::unlink(replayFile.c_str());
  std::printf(
      "%d table pages typed ahead: vexlin %.1f us of processor a page (%.1f ms in all, %zu "
      "bytes), raw replay of the same screens %.1f us (%.1f ms, %zu bytes), ratio %.2f; the "
      "renderer's own work %.2f us a page\n",
      tablePages, program.cpuUsPerPage, program.wallMs, program.bytes, replay.cpuUsPerPage,
      replay.wallMs, replay.bytes, program.cpuUsPerPage / replay.cpuUsPerPage,
      rendererUsPerPage(shown, style));
}

}  // namespace

int main(int argc, char** argv) {
  const std::string vexlin = argc > 1 ? argv[1] : VEXLIN_BINARY;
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

  pagesTypedAhead(vexlin);

  // As built, with the C++ runtime linked in, and linked wholly statically
  // as the release's static programs are, beside the raw program.
  const std::vector<std::string> builds = {vexlin, VEXLIN_STATIC_RUNTIME_BINARY,
                                           VEXLIN_STATIC_BINARY};
  const char* const buildNames[] = {"vexlin", "vexlin, C++ runtime static", "vexlin, static"};
  std::vector<std::string> programs = builds;
  programs.push_back(rawEcho);
  const std::vector<double> medians = medianStartups(programs);
  for (std::size_t build = 0; build < builds.size(); ++build) {
    std::printf(
        "exec to title screen (median of %d): %s %.2f ms, raw reference %.2f ms, ratio %.2f\n",
        startupRuns, buildNames[build], medians[build], medians.back(),
        medians[build] / medians.back());
  }
  return 0;
}
