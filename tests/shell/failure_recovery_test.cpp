#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/run_endings.h"
#include "console/console.h"
#include "shell/run_program.h"
#include "support/core/heap_in_use.h"

namespace vexlin {
namespace {

// Passes the opening pauses, then plays `rounds` times a menu entry that
// fails and Enter at the error screen, then a last choice. Notes the heap in
// use and the depth of the stack as a round begins, and keeps no history, so
// that it allocates nothing itself while the program runs.
class FailingRounds : public KeySource, public Display {
 public:
  FailingRounds(int rounds, int measuredRound) : rounds_(rounds), measuredRound_(measuredRound) {}

  Key nextKey() override {
    while (offset_ == script_.size()) {
      if (script_ == finalChoice) return Key{Key::Kind::endOfInput};
      startNextScript();
    }
    if (script_ == failingRound && offset_ == 0) measure();
    const char c = script_[offset_++];
    if (c == '\n') {
      if (errorScreenWaiting()) ++errorScreensDismissed;
      return Key{Key::Kind::enter};
    }
    return Key{Key::Kind::character, static_cast<std::uint8_t>(c)};
  }

  void show(const Screen& screen, bool) override { last = screen; }

  int errorScreensDismissed = 0;
  std::size_t heapAtMeasuredRound = 0;
  std::size_t heapAtLastRound = 0;
  std::uintptr_t stackAtMeasuredRound = 0;
  std::uintptr_t stackAtLastRound = 0;
  Screen last;

 private:
  static constexpr std::string_view openingPauses = "\n\n";
  static constexpr std::string_view failingRound = "1E-4933\n\n";
  // The beam diameter screen, up to its third prompt.
  static constexpr std::string_view finalChoice = "2\n\n\n";

  void startNextScript() {
    offset_ = 0;
    if (round_ < rounds_) {
      script_ = failingRound;
      ++round_;
    } else {
      script_ = finalChoice;
    }
  }

  [[gnu::noinline]] void measure() {
    const auto stack = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    if (round_ == measuredRound_) {
      heapAtMeasuredRound = test_support::heapInUse();
      stackAtMeasuredRound = stack;
    }
    if (round_ == rounds_) {
      heapAtLastRound = test_support::heapInUse();
      stackAtLastRound = stack;
    }
  }

  bool errorScreenWaiting() const {
    return last.cursorRow == 20 && last.cursorColumn == 39 && last.at(10, 15).code == 'E';
  }

  const int rounds_;
  const int measuredRound_;
  int round_ = 0;
  std::string_view script_ = openingPauses;
  std::size_t offset_ = 0;
};

TEST(FailureRecoveryTest, ThousandsOfFailuresLeaveNeitherMemoryNorStackBehind) {
  constexpr int rounds = 3000;
  constexpr int warmUpRounds = 100;
  FailingRounds keys(rounds, warmUpRounds);
  EXPECT_THROW(runProgram(keys, keys), InputEnded);

  EXPECT_EQ(keys.errorScreensDismissed, rounds);
  EXPECT_EQ(keys.stackAtLastRound, keys.stackAtMeasuredRound);
  EXPECT_LE(keys.heapAtLastRound, keys.heapAtMeasuredRound + 1024)
      << "after warm-up " << keys.heapAtMeasuredRound << " bytes, at the end "
      << keys.heapAtLastRound;
  // A normal choice still works: the beam diameter screen asks for its BFL.
  EXPECT_EQ(keys.last.at(7, 20).code, 'E');
  EXPECT_EQ(keys.last.at(7, 26).code, 'B');
  EXPECT_EQ(keys.last.cursorRow, 7);
}

}  // namespace
}  // namespace vexlin
