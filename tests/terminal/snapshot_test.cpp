/*
 * Checks the text form of a screen: blanks at line ends dropped, codes turned into glyphs or
 * question marks, one newline for each row. The tests fill a Screen through screenWith, turn it
 * into text through snapshotText and compare the whole string, so a lost or extra line shows up as
 * well as a wrong cell.
 */
#include "terminal/snapshot.h"

#include <gtest/gtest.h>

#include <string>

#include "terminal/code_page.h"

namespace vexlin {
namespace {

std::string snapshotText(const Screen& screen, bool utf8) {
  std::string text;
  appendSnapshotText(text, screen, utf8);
  return text;
}

// The column advances without a check, so callers keep the text within the 80 columns of the row.
Screen screenWith(int row, int column, std::string_view codes) {
  Screen screen;
  for (const char code : codes) {
    screen.codes[Screen::indexOf(row, column++)] = static_cast<std::uint8_t>(code);
  }
  return screen;
}

TEST(SnapshotText, IsTwentyFiveLinesWithoutTrailingBlanks) {
  Screen screen = screenWith(3, 30, "RaVozurerava Calculations");
  screen.codes[Screen::indexOf(25, 80)] = 'z';
  const std::string text = snapshotText(screen, true);
  // Rows 1 and 2 are bare newlines, 29 blanks lead to column 30, rows 4 to 24 give 21 newlines,
  // and row 25 keeps its 79 leading blanks.
  EXPECT_EQ(text, std::string(2, '\n') + std::string(29, ' ') + "RaVozurerava Calculations\n" +
                      std::string(21, '\n') + std::string(79, ' ') + "z\n");
}

TEST(SnapshotText, ShowsCodesAsGlyphsOrAscii) {
  struct Case {
    // A std::string, since one case holds zero bytes that would end a plain C string.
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
      // ASCII after a code that is not.
      {"\x01xy\x02z", true, "\u263Axy\u263Bz"},
      {"pq\x01rs", false, "pq?rs"},
  };
  for (const Case& c : cases) {
    const std::string text = snapshotText(screenWith(1, 1, c.codes), c.utf8);
    EXPECT_EQ(text, c.line + std::string(25, '\n')) << c.line;
  }
}

// A code other than printable ASCII anywhere in a full row, beside the
// printable ones next to the range's ends.
TEST(SnapshotText, ShowsACodeOtherThanAsciiWhereverItIsInTheRow) {
  const std::string row = std::string(40, '~') + std::string(40, '!');
  for (const std::uint8_t code : {1, 31, 127, 128, 255}) {
    for (int column = 1; column <= screenColumns; ++column) {
      std::string codes = row;
      codes[column - 1] = static_cast<char>(code);
      std::string line = row.substr(0, column - 1);
      // Code 255 becomes a no-break space, which is kept even in column 80, unlike a trailing
      // blank.
      line += codeGlyph(code, true);
      line += row.substr(column);
      EXPECT_EQ(snapshotText(screenWith(7, 1, codes), true),
                std::string(6, '\n') + line + std::string(19, '\n'))
          << "code " << int{code} << " in column " << column;
    }
  }
  EXPECT_EQ(snapshotText(screenWith(7, 1, row), false),
            std::string(6, '\n') + row + std::string(19, '\n'));
}

TEST(SnapshotText, IsAppendedToWhatTheBufferHolds) {
  std::string text = "before\n";
  appendSnapshotText(text, screenWith(1, 1, std::string(80, 'x')), true);
  EXPECT_EQ(text, "before\n" + std::string(80, 'x') + std::string(25, '\n'));
}

}  // namespace
}  // namespace vexlin
