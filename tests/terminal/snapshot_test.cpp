#include "terminal/snapshot.h"

#include <gtest/gtest.h>

#include <string>

namespace vexlin {
namespace {

Screen screenWith(int row, int column, std::string_view codes) {
  Screen screen;
  for (const char code : codes) screen.at(row, column++).code = static_cast<std::uint8_t>(code);
  return screen;
}

TEST(SnapshotText, IsTwentyFiveLinesWithoutTrailingBlanks) {
  Screen screen = screenWith(3, 30, "RaVozurerava Calculations");
  screen.at(25, 80).code = 'z';
  const std::string text = snapshotText(screen, true);
  EXPECT_EQ(text, std::string(2, '\n') + std::string(29, ' ') + "RaVozurerava Calculations\n" +
                      std::string(21, '\n') + std::string(79, ' ') + "z\n");
}

TEST(SnapshotText, ShowsCodesAsGlyphsOrAscii) {
  struct Case {
    std::string codes;
    bool utf8;
    std::string line;
  };
  const Case cases[] = {
      {"a\x01\x82\xdb\x7f", true, "a\u263A\u00E9\u2588\u2302"},
      {"a\x01\x82\xdb\x7f", false, "a????"},
      // Code 0 is a blank inside a line and at its end.
      {std::string("a\0b\0\0 ", 6), true, "a b"},
      {"x\xff", true, "x\u00A0"},
  };
  for (const Case& c : cases) {
    const std::string text = snapshotText(screenWith(1, 1, c.codes), c.utf8);
    EXPECT_EQ(text, c.line + std::string(25, '\n')) << c.line;
  }
}

}  // namespace
}  // namespace vexlin
