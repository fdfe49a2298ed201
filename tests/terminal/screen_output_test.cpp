#include "terminal/screen_output.h"

#include <gtest/gtest.h>

#include <optional>

namespace vexlin {
namespace {

struct RowsCase {
  const char* name;
  std::optional<TerminalSize> size;
  // Something written on row 25, the cursor there, and whether it is shown.
  bool row25Written;
  int cursorRow;
  bool cursorVisible;
  int rows;
};
void PrintTo(const RowsCase& rows, std::ostream* os) { *os << rows.name; }

class RowsShown : public testing::TestWithParam<RowsCase> {};

TEST_P(RowsShown, AreAllOr24OrNone) {
  const RowsCase& given = GetParam();
  Screen screen;
  if (given.row25Written) screen.at(25, 40).code = 'x';
  screen.cursorRow = given.cursorRow;
  EXPECT_EQ(rowsShown(given.size, screen, given.cursorVisible), given.rows);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, RowsShown,
    testing::Values(
        RowsCase{"UnknownSize", std::nullopt, true, 25, true, 25},
        RowsCase{"Exact", TerminalSize{25, 80}, true, 25, true, 25},
        RowsCase{"Larger", TerminalSize{50, 132}, true, 25, true, 25},
        RowsCase{"OneRowShort", TerminalSize{24, 80}, false, 23, true, 24},
        RowsCase{"OneRowShortAndWide", TerminalSize{24, 200}, false, 1, true, 24},
        RowsCase{"OneRowShortWithRow25Written", TerminalSize{24, 80}, true, 23, true, 0},
        RowsCase{"OneRowShortWithTheCursorOnRow25", TerminalSize{24, 80}, false, 25, true, 0},
        RowsCase{"OneRowShortWithTheCursorHiddenOnRow25", TerminalSize{24, 80}, false, 25, false,
                 24},
        RowsCase{"OneRowAndOneColumnShort", TerminalSize{24, 79}, false, 23, true, 0},
        RowsCase{"TwoRowsShort", TerminalSize{23, 80}, false, 20, true, 0},
        RowsCase{"Narrow", TerminalSize{25, 79}, false, 20, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vexlin
