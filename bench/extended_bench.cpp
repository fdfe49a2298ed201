// The software extended format against the x87 unit: the four operations in
// this process, formatNumber and numericValue in this program and in its twin
// built over the software format, and a separation table of 10,000 rows
// through the pipe front end of vexlin built each way. Figures and ratios
// only. The twin, run with "figures", prints its own two figures.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "numbers/extended_format.h"
#include "numbers/format_number.h"
#include "numbers/numbers.h"
#include "workloads.h"

// Times each workload over several rounds, keeps the quickest and prints software against hardware
// as a ratio. The four operations are timed for both formats in this process, since there the
// format is a template argument. The number paths use the one format a build is made with, so the
// software half is read from a second program's output. The whole runs of the two vexlin binaries
// share one temporary keys file, written before the first and removed after the last. Without
// VEXLIN_HARDWARE_EXTENDED only the figures mode measures anything.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int rounds = 7;

// The best of a few rounds, in nanoseconds per item.
template <typename Work>
double bestNanoseconds(std::size_t items, Work&& work) {
  // Above any real timing, so the first round always replaces it.
  double best = 1e300;
  for (int round = 0; round < rounds; ++round) {
    const auto start = Clock::now();
    work();
    const std::chrono::duration<double, std::nano> elapsed = Clock::now() - start;
    best = std::min(best, elapsed.count() / static_cast<double>(items));
  }
  return best;
}

using vexlin::singleDigits;
using vexlin::bench::everydaySingles;

template <typename Format>
double operationNanoseconds(const std::vector<float>& singles, char operation) {
  // Converted before the clock starts, so the cost of turning singles into Format stays out of the
  // figure.
  std::vector<Format> values(singles.begin(), singles.end());
  // Volatile, so the compiler must carry out every update and cannot drop the arithmetic as
  // unused.
  volatile std::uint64_t sink = 0;
  return bestNanoseconds(values.size() * 200, [&] {
    for (int repeat = 0; repeat < 200; ++repeat) {
      Format sum = 0;
      for (std::size_t i = 1; i < values.size(); ++i) {
        const Format a = values[i - 1];
        const Format b = values[i];
        switch (operation) {
          case '+':
            sum = a + b;
            break;
          case '-':
            sum = a - b;
            break;
          case '*':
            sum = a * b;
            break;
          default:
            sum = a / b;
            break;
        }
        sink = sink + sum.significand();
      }
    }
  });
}

struct PathFigures {
  double formatNumber;
  double numericValue;
};

PathFigures pathFigures() {
  const std::vector<float> singles = everydaySingles();
  std::vector<vexlin::Text> texts;
  // Made outside the timed work: the second figure is for reading these texts alone.
  for (const float value : singles) texts.push_back(vexlin::formatNumber(value, singleDigits));
  volatile std::size_t sink = 0;
  PathFigures figures;
  figures.formatNumber = bestNanoseconds(singles.size() * 20, [&] {
    for (int repeat = 0; repeat < 20; ++repeat) {
      for (const float value : singles)
        sink = sink + vexlin::formatNumber(value, singleDigits).size();
    }
  });
  figures.numericValue = bestNanoseconds(texts.size() * 20, [&] {
    for (int repeat = 0; repeat < 20; ++repeat) {
      for (const vexlin::Text& text : texts) {
        sink = sink + vexlin::numericValue(text).value().significand();
      }
    }
  });
  return figures;
}

// The keys of one separation table of 10,000 rows on 715 pages, then the
// end at choice 3.
std::string tableKeys() {
  // From a start of 1, steps of .25 up to 2500.75 make 2499.75 / .25 + 1 = 10,000 rows; at 14 rows
  // a page, 10,000 / 14 rounds up to 715 pages.
  return vexlin::bench::separationTableKeys("2500.75", ".25", 715) +
         std::string(vexlin::bench::quitKeys);
}

// Wall time of one run of `program` with `keysFile` as input and no output kept.
double pipeRunMilliseconds(const char* program, const char* keysFile) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The file actions take effect in the child only, so this process keeps its own input and
  // output. The file is opened anew for each run, which therefore reads the keys from the
  // beginning.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, keysFile, O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  char* arguments[] = {const_cast<char*>(program), nullptr};
  // Started before the spawn, so loading the program counts as well as its work.
  const auto start = Clock::now();
  pid_t child;
  if (posix_spawn(&child, program, &actions, nullptr, arguments, environ) != 0) return 0;
  int status = 0;
  // Blocks until the child has ended; the time taken below would otherwise cover little more than
  // the spawn.
  waitpid(child, &status, 0);
  posix_spawn_file_actions_destroy(&actions);
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double bestPipeRun(const char* program, const char* keysFile) {
  double best = 1e300;
  for (int round = 0; round < rounds; ++round)
    best = std::min(best, pipeRunMilliseconds(program, keysFile));
  return best;
}

PathFigures twinFigures() {
  PathFigures figures{0, 0};
  // The macro must be a string literal, as it is joined to " figures" at compile time.
  FILE* twin = popen(SOFTWARE_FIGURES " figures", "r");
  if (twin == nullptr) return figures;
  // One number read without the other is dropped too, so the figures are either both the twin's or
  // both 0.
  if (std::fscanf(twin, "%lf %lf", &figures.formatNumber, &figures.numericValue) != 2)
    figures = {0, 0};
  pclose(twin);
  return figures;
}

void printRatio(const char* what, double software, double hardware, const char* unit) {
  std::printf("%-34s software %9.2f %s, hardware %9.2f %s, ratio %.2f\n", what, software, unit,
              hardware, unit, software / hardware);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "figures") == 0) {
    const PathFigures figures = pathFigures();
    // The order and the bare numbers matter: twinFigures() reads exactly these two, formatNumber
    // first, from the other program.
    std::printf("%f %f\n", figures.formatNumber, figures.numericValue);
    return 0;
  }
#ifdef VEXLIN_HARDWARE_EXTENDED
  const std::vector<float> singles = everydaySingles();
  for (const char operation : {'+', '-', '*', '/'}) {
    const std::string what = std::string("extended ") + operation;
    printRatio(what.c_str(), operationNanoseconds<vexlin::SoftExtended>(singles, operation),
               operationNanoseconds<vexlin::HardwareExtended>(singles, operation), "ns");
  }
  const PathFigures hardware = pathFigures();
  // Begun only after this process has finished its own measuring, so the two do not compete for
  // the processor.
  const PathFigures software = twinFigures();
  printRatio("formatNumber, 7 digits", software.formatNumber, hardware.formatNumber, "ns");
  printRatio("numericValue of its text", software.numericValue, hardware.numericValue, "ns");

  // An array and not a pointer to a literal, because mkstemp writes the chosen name over the X's.
  char keysFile[] = "/tmp/vexlin-table-keys-XXXXXX";
  const int fd = mkstemp(keysFile);
  const std::string keys = tableKeys();
  if (fd < 0 || write(fd, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) return 1;
  close(fd);
  printRatio("10,000-row table through a pipe", bestPipeRun(VEXLIN_SOFTWARE_BINARY, keysFile),
             bestPipeRun(VEXLIN_BINARY, keysFile), "ms");
  unlink(keysFile);
#endif
  return 0;
}
