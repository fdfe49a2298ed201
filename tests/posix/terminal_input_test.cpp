#include "posix/terminal_input.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include "base/run_endings.h"

namespace vexlin {
namespace {

class TwoPipes : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(::pipe(keys), 0);
    ASSERT_EQ(::pipe(wake), 0);
  }
  void TearDown() override {
    for (const int fd : {keys[0], keys[1], wake[0], wake[1]}) ::close(fd);
  }
  int keys[2] = {-1, -1};
  int wake[2] = {-1, -1};
};

// Modes that could not be read would be "restored" as all zeros.
TEST_F(TwoPipes, RawModeOfWhatIsNoTerminalIsAFailure) {
  try {
    RawMode mode(keys[0]);
    FAIL() << "no failure";
  } catch (const PlatformFailure& failure) {
    EXPECT_EQ(failure.what, "cannot read the terminal's modes");
  }
}

// A wait that fails for good must not come back as if interrupted: the
// caller would wait again at once, for ever.
TEST_F(TwoPipes, AFailingWaitIsAFailure) {
  KeyQueue queue;
  KeyInput input(keys[0], queue, KeyDecoder::Mode::pipe, true, KeyDecoder::defaultEscTimeoutMs);
  rlimit files{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &files), 0);
  rlimit one = files;
  one.rlim_cur = 1;  // poll refuses more descriptors than that
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &one), 0);
  bool failed = false;
  try {
    input.wait(wake[0]);
  } catch (const PlatformFailure& failure) {
    failed = failure.what == "cannot wait for the keyboard";
  }
  ::setrlimit(RLIMIT_NOFILE, &files);
  EXPECT_TRUE(failed);
}

}  // namespace
}  // namespace vexlin
