// The real program with pipes for its standard streams: keys from the bytes
// of its input, snapshots of the screen on its output.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "pipe_run.h"
#include "screens.h"
#include "terminal/snapshot.h"
#include "terminal_view.h"

namespace vexlin::testing {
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
  // The title, the instructions, the menu, the menu with 3 typed, and the
  // same again after Enter, whose cursor move a snapshot does not show.
  EXPECT_EQ(snapshotCount(run.output), 5u);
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

}  // namespace
}  // namespace vexlin::testing
