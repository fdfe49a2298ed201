#include "terminal/too_small_notice.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace vexlin {
namespace {

// The forms on a terminal are in the renderer's notice table; these are
// the sizes no terminal reports.
TEST(TooSmallNoticeLines, AreNoneWhereNoRowOrNoColumnIsThere) {
  for (const auto& [rows, columns] : {std::pair{0, 80}, std::pair{-1, 0}, std::pair{25, 0}}) {
    EXPECT_EQ(tooSmallNoticeLines(rows, columns), std::vector<std::string>{})
        << columns << "x" << rows;
  }
}

TEST(TooSmallNoticeLines, OnATerminalClearsEverythingHidesTheCursorAndPlacesEachFurtherLine) {
  EXPECT_EQ(tooSmallNoticeOnTerminal(2, 30),
            "\x1b[?25l\x1b[0m\x1b[H\x1b[J"
            "vexlin needs a terminal of at\x1b[2Hleast 80x25; this one is 30x2");
}

}  // namespace
}  // namespace vexlin
