// The real program with pipes for its standard streams: keys from the bytes
// of its input, snapshots of the screen on its output.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <sstream>
#include <string>
#include <vector>

#include "pipe_run.h"
#include "screens.h"
#include "terminal/snapshot.h"
#include "terminal_view.h"

namespace vexlin::testing {
namespace {

std::vector<std::string> linesOf(const std::string& snapshot) {
  std::vector<std::string> lines;
  std::istringstream stream(snapshot);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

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
  EXPECT_GE(snapshotCount(run.output), 4u);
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

struct EndingInput {
  const char* name;
  std::string input;
  std::string lastPromptRow;
  int lastPromptLine;
  bool startWithoutInput = false;
};
void PrintTo(const EndingInput& input, std::ostream* os) { *os << input.name; }

class PipeInputEnd : public ::testing::TestWithParam<EndingInput> {};

TEST_P(PipeInputEnd, EndsTheRunWithAMessageAndAFailingStatus) {
  const PipeRun run = runWithPipes(vexlinBinary(), GetParam().input, GetParam().startWithoutInput);
  ASSERT_TRUE(WIFEXITED(run.status)) << run.status;
  EXPECT_NE(WEXITSTATUS(run.status), 0);
  ASSERT_FALSE(run.errors.empty());
  EXPECT_EQ(run.errors.find('\n'), run.errors.size() - 1) << run.errors;
  const std::vector<std::string> last = linesOf(lastSnapshot(run.output));
  ASSERT_EQ(last.size(), 25u);
  EXPECT_EQ(last[GetParam().lastPromptLine - 1], GetParam().lastPromptRow);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, PipeInputEnd,
    ::testing::Values(EndingInput{"Empty", "", titlePromptRow, titlePromptLine},
                      EndingInput{"AtTheInstructions", "\r", instructionPromptRow, titlePromptLine},
                      EndingInput{"InTheMiddleOfAnEntry", "\r\r2", menuPromptRow + " 2",
                                  menuPromptLine},
                      // Nothing may take the place of the missing input.
                      EndingInput{"NoStandardInput", "", titlePromptRow, titlePromptLine, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vexlin::testing
