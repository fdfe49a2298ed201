#include "terminal/too_small_notice.h"

#include <gtest/gtest.h>

#include <string>

namespace vexlin {
namespace {

TEST(TooSmallNotice, NamesTheSizeOnOneLineCutToTheWidth) {
  struct Case {
    int rows;
    int columns;
    const char* text;
  };
  const Case cases[] = {
      {20, 70, "vexlin needs a terminal of at least 80x25; this one is 70x20"},
      {24, 79, "vexlin needs a terminal of at least 80x25; this one is 79x24"},
      {10, 30, "vexlin needs a terminal of at "},
      {1, 1, "v"},
      // A size the window cannot tell is said as 0, and nothing is cut.
      {-1, 0, "vexlin needs a terminal of at least 80x25; this one is 0x0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tooSmallNoticeText(c.rows, c.columns), c.text) << c.columns << "x" << c.rows;
  }
}

TEST(TooSmallNotice, OnATerminalClearsEverythingAndHidesTheCursorFirst) {
  EXPECT_EQ(tooSmallNoticeOnTerminal(10, 30),
            "\x1b[?25l\x1b[0m\x1b[H\x1b[J" + tooSmallNoticeText(10, 30));
}

}  // namespace
}  // namespace vexlin
