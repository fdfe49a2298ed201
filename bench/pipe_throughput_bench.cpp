// Pipe mode's throughput: a separation table of 100,000 rows and one of a
// million, typed from a file with the snapshots going to /dev/null, beside
// `cat` writing the same snapshots from a file to /dev/null, in the same
// run; the 100,000 rows again with the release's static program, which
// loads no shared C++ runtime. The best of a few runs of each, taken in
// turn, in wall time and in processor time, and the largest memory vexlin
// took; beside them the table's arithmetic alone, worked in this process,
// which no output can save. Another build of vexlin to measure may be named
// as the argument: its 100,000-row table alone.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "numbers/format_number.h"
#include "numbers/numbers.h"
#include "optics/optics.h"
#include "workloads.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Run {
  double milliseconds = 0;
  // User and system time: on a shared machine less disturbed by the others
  // than the wall time is.
  double cpuMilliseconds = 0;
  long maxResidentKb = 0;
};

double milliseconds(const timeval& time) {
  return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_usec) / 1e3;
}

// Runs `arguments` with standard input and output on these files; yields
// its wall time and its largest resident memory.
Run timedRun(const char* const* arguments, const char* inputPath, const char* outputPath) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, inputPath, O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputPath,
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  Run run;
  const auto start = Clock::now();
  pid_t child;
  if (posix_spawnp(&child, arguments[0], &actions, nullptr, const_cast<char* const*>(arguments),
                   environ) == 0) {
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    run.milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    run.cpuMilliseconds = milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime);
    run.maxResidentKb = usage.ru_maxrss;
  }
  posix_spawn_file_actions_destroy(&actions);
  return run;
}

void keepBest(Run& best, const Run& run) {
  best.milliseconds = std::min(best.milliseconds, run.milliseconds);
  best.cpuMilliseconds = std::min(best.cpuMilliseconds, run.cpuMilliseconds);
  best.maxResidentKb = std::max(best.maxResidentKb, run.maxResidentKb);
}

// What the table screen works out for each row: the separation, both
// numbers in their display form, the next row's bfl.
double arithmeticMilliseconds(long rows, int rounds) {
  double best = 1e300;
  std::size_t characters = 0;
  for (int round = 0; round < rounds; ++round) {
    const auto start = Clock::now();
    vexlin::CurrentStep step;
    vexlin::SeparationFormula formula(23.7f, -150.3f);
    float bfl = 1;
    for (long row = 0; row < rows; ++row) {
      const float separation = formula.at(bfl, step);
      characters += vexlin::numberText(bfl, vexlin::singleDigits).view().size() +
                    vexlin::numberText(separation, vexlin::singleDigits).view().size();
      bfl = vexlin::storeSingle(vexlin::Extended(1.0f) + bfl);
    }
    best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  // Kept, so that the work is not left out.
  if (characters == 0) std::printf("no numbers\n");
  return best;
}

// The keys of one separation table of `rows` rows, 14 to a page, then the
// end at choice 3.
std::string tableKeys(long rows) {
  return vexlin::bench::separationTableKeys(std::to_string(rows), "1", rows / 14 + 1) +
         std::string(vexlin::bench::quitKeys);
}

bool writeFile(const char* path, const std::string& text) {
  FILE* file = std::fopen(path, "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  return std::fclose(file) == 0 && written;
}

long fileSize(const char* path) {
  struct stat status {};
  return ::stat(path, &status) == 0 ? static_cast<long>(status.st_size) : 0;
}

bool measure(const char* name, const char* program, long rows, int rounds) {
  char keysPath[] = "/tmp/vexlin-pipe-keys-XXXXXX";
  char snapshotsPath[] = "/tmp/vexlin-pipe-snapshots-XXXXXX";
  const int keysFd = ::mkstemp(keysPath);
  const int snapshotsFd = ::mkstemp(snapshotsPath);
  if (keysFd < 0 || snapshotsFd < 0) return false;
  ::close(keysFd);
  ::close(snapshotsFd);
  const char* const vexlin[] = {program, nullptr};
  const char* const cat[] = {"cat", nullptr};
  bool measured = writeFile(keysPath, tableKeys(rows));
  // The snapshots once into a file, for cat to write again.
  measured = measured && timedRun(vexlin, keysPath, snapshotsPath).milliseconds > 0;
  const long bytes = fileSize(snapshotsPath);
  if (measured && bytes > 0) {
    // In turn, so that both meet the same load of the machine.
    Run program{1e300, 1e300, 0};
    Run reference{1e300, 1e300, 0};
    for (int round = 0; round < rounds; ++round) {
      keepBest(program, timedRun(vexlin, keysPath, "/dev/null"));
      keepBest(reference, timedRun(cat, snapshotsPath, "/dev/null"));
    }
    const double arithmetic = arithmeticMilliseconds(rows, rounds);
    std::printf(
        "%ld-row table through a pipe, %.1f MB: %s %.1f ms (%.2f ns a byte, %ld KB at "
        "most), cat of the same bytes %.2f ms, ratio %.2f; processor time %.1f ms against "
        "cat's %.2f ms, ratio %.2f; the arithmetic alone %.1f ms, %.2f of cat's time\n",
        rows, static_cast<double>(bytes) / 1e6, name, program.milliseconds,
        program.milliseconds * 1e6 / static_cast<double>(bytes), program.maxResidentKb,
        reference.milliseconds, program.milliseconds / reference.milliseconds,
        program.cpuMilliseconds, reference.cpuMilliseconds,
        program.cpuMilliseconds / reference.cpuMilliseconds, arithmetic,
        arithmetic / reference.milliseconds);
  }
  ::unlink(keysPath);
  ::unlink(snapshotsPath);
  return measured && bytes > 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  if (argc > 1) return measure(argv[1], argv[1], 100'000, 40) ? 0 : 1;
  return measure("vexlin", VEXLIN_BINARY, 100'000, 40) &&
                 measure("the static vexlin", VEXLIN_STATIC_BINARY, 100'000, 40) &&
                 measure("vexlin", VEXLIN_BINARY, 1'000'000, 5)
             ? 0
             : 1;
}
