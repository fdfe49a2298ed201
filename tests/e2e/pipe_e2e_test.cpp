// The real program with pipes for its standard streams: keys from the bytes
// of its input, snapshots of the screen on its output.
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "support/e2e/pipe_run.h"
#include "support/e2e/screens.h"
#include "support/e2e/terminal_view.h"
#include "terminal/snapshot.h"

extern char** environ;

namespace vexlin::test_support {
namespace {

std::size_t snapshotCount(const std::string& output) {
  std::size_t count = 0;
  for (std::size_t at = output.find(SnapshotOutput::separator); at != std::string::npos;
       at = output.find(SnapshotOutput::separator, at + 1)) {
    ++count;
  }
  return count;
}

TEST(PipeRun, WholeRunToChoiceThreeEndsWithStatusZeroAndTheMenu) {
  const PipeRun run = runWithPipes(vexlinBinary(), "\r\r3\r");
  ASSERT_TRUE(WIFEXITED(run.status)) << run.status;
  EXPECT_EQ(WEXITSTATUS(run.status), 0) << run.errors;
  const std::vector<std::string> last = linesOf(lastSnapshot(run.output));
  ASSERT_EQ(last.size(), 25u) << lastSnapshot(run.output);
  EXPECT_EQ(last[menuPromptLine - 1], menuPromptRow + " 3");
  // The title, the instructions, the menu, and the end.
  EXPECT_EQ(snapshotCount(run.output), 4u);
  const std::vector<std::string> first =
      linesOf(run.output.substr(SnapshotOutput::separator.size()));
  EXPECT_EQ(first[titlePromptLine - 1], titlePromptRow);
  EXPECT_EQ(first[0], titleRow);
}

TEST(PipeRun, LineFeedAndCrLfAreEachOneEnter) {
  const PipeRun run = runWithPipes(vexlinBinary(), "\n\r\n3\n");
  ASSERT_TRUE(WIFEXITED(run.status)) << run.status;
  EXPECT_EQ(WEXITSTATUS(run.status), 0) << lastSnapshot(run.output);
}

// A snapshot is written at each prompt and pause as it begins, and at the
// end; the keys typed into an entry add none of their own.
struct SnapshotCase {
  const char* name;
  std::string input;
  std::size_t snapshots;
};
void PrintTo(const SnapshotCase& run, std::ostream* os) { *os << run.name; }

class PipeSnapshots : public testing::TestWithParam<SnapshotCase> {};

TEST_P(PipeSnapshots, OneAtEachEntryAndOneAtTheEnd) {
  const PipeRun run = runWithPipes(vexlinBinary(), GetParam().input);
  ASSERT_TRUE(WIFEXITED(run.status)) << run.status;
  EXPECT_EQ(snapshotCount(run.output), GetParam().snapshots);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, PipeSnapshots,
    testing::Values(
        // The title, the instructions, the menu twice (a choice of letters draws
        // it again), and the end.
        SnapshotCase{"ALongEntry", "\r\r" + std::string(1000, 'x') + "\r3\r", 5},
        SnapshotCase{"EditedEntries",
                     "\r\r5\b\b\x1b"
                     "4\x1b[D3\r",
                     4},
        // Ten entries: the title, the instructions, the menu, five prompts, the
        // closing pause, the menu again; and the end.
        SnapshotCase{"SeparationTable", "\r\r1\r10\r100\r150\r300\r50\r\r3\r", 11},
        // The screen with the 2 typed comes out when the input ends.
        SnapshotCase{"InputEndingInAnEntry", "\r\r2", 4}),
    [](const auto& info) { return std::string(info.param.name); });

// A script that answers each screen only once it has read it: every
// snapshot must be out before the program waits for the next key, however
// the program holds back the snapshots of keys typed ahead.
TEST(PipeRun, EachScreenIsOutBeforeTheProgramWaitsForKeys) {
  int in[2], out[2];
  ASSERT_EQ(::pipe(in), 0);
  ASSERT_EQ(::pipe(out), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, in[1]);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  const std::string program = vexlinBinary();
  char* const argv[] = {const_cast<char*>(program.c_str()), nullptr};
  pid_t pid = 0;
  ASSERT_EQ(::posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  ::close(in[0]);
  ::close(out[1]);

  std::string output;
  // Reads until the output holds `snapshots` snapshots, or five seconds pass.
  const auto readUntil = [&](std::size_t snapshots) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (snapshotCount(output) < snapshots && std::chrono::steady_clock::now() < deadline) {
      pollfd readable{out[0], POLLIN, 0};
      if (::poll(&readable, 1, 100) <= 0) continue;
      char bytes[65536];
      const ssize_t count = ::read(out[0], bytes, sizeof bytes);
      if (count <= 0) break;
      output.append(bytes, static_cast<std::size_t>(count));
    }
    return snapshotCount(output);
  };
  // The title, then the instructions, then the menu; then the end.
  const std::vector<std::string> answers = {"\r", "\r", "3\r"};
  EXPECT_EQ(readUntil(1), 1u);
  for (std::size_t answer = 0; answer < answers.size(); ++answer) {
    ASSERT_EQ(::write(in[1], answers[answer].data(), answers[answer].size()),
              static_cast<ssize_t>(answers[answer].size()));
    EXPECT_EQ(readUntil(answer + 2), answer + 2) << "after answer " << answer + 1;
  }
  ::close(in[1]);
  ::close(out[0]);
  int status = -1;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

}  // namespace
}  // namespace vexlin::test_support
