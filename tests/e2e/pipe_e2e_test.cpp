// The real program with pipes for its standard streams: keys from the bytes
// of its input, snapshots of the screen on its output.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "support/e2e/pipe_run.h"
#include "support/e2e/screens.h"
#include "support/e2e/terminal_view.h"
#include "terminal/snapshot.h"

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

}  // namespace
}  // namespace vexlin::test_support
