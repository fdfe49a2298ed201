#include "terminal/too_small_notice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vexlin {
namespace {

TEST(TooSmallNoticeLines, TakesTheLongestFormThatFitsWithoutCuttingASize) {
  struct Case {
    int rows;
    int columns;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {24, 79, {"vexlin needs a terminal of at least 80x25; this one is 79x24"}},
      {2, 30, {"vexlin needs a terminal of at", "least 80x25; this one is 30x2"}},
      {1, 40, {"80x25 needed; 40x1 here"}},
      {1, 12, {"80x25>12x1"}},
      {1, 5, {"80x25"}},
      // Too narrow for even the size needed, or no rows at all: nothing.
      {1, 4, {}},
      {0, 80, {}},
      {-1, 0, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tooSmallNoticeLines(c.rows, c.columns), c.lines) << c.columns << "x" << c.rows;
  }
}

TEST(TooSmallNoticeLines, OnATerminalClearsEverythingHidesTheCursorAndPlacesEachFurtherLine) {
  EXPECT_EQ(tooSmallNoticeOnTerminal(2, 30),
            "\x1b[?25l\x1b[0m\x1b[H\x1b[J"
            "vexlin needs a terminal of at\x1b[2Hleast 80x25; this one is 30x2");
}

}  // namespace
}  // namespace vexlin
