#include "terminal/front_end.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>

#include "base/run_endings.h"

namespace vexlin {
namespace {

// Shows nothing; says when the platform is put back.
class QuietOutput : public ScreenOutput {
 public:
  void show(const Screen&, bool) override {}
  void redraw() override {}
  std::optional<CursorPlace> shownCursor() const override { return std::nullopt; }
};

class PutBackFrontEnd : public FrontEnd {
 public:
  explicit PutBackFrontEnd(bool& putBackDone)
      : FrontEnd(std::make_unique<QuietOutput>()), putBackDone_(putBackDone) {}
  ~PutBackFrontEnd() override {
    if (!restored()) putBackDone_ = true;
  }

 private:
  void waitForKeys() override {}
  void putBack(std::optional<CursorPlace>) override { putBackDone_ = true; }
  bool& putBackDone_;
};

int runOutOfMemory(KeySource&, Display&) { throw std::bad_alloc(); }

// Where no new handler ends the run first (Windows, node), memory run out
// ends it as a platform failure does.
TEST(RunToTheEnd, MemoryRunOutPutsThePlatformBackThenSaysSo) {
  bool putBackDone = false;
  testing::internal::CaptureStderr();
  const int status =
      runToTheEnd([&] { return std::make_unique<PutBackFrontEnd>(putBackDone); }, runOutOfMemory);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), outOfMemoryMessage);
  EXPECT_EQ(status, outOfMemoryStatus);
  EXPECT_TRUE(putBackDone);
}

}  // namespace
}  // namespace vexlin
