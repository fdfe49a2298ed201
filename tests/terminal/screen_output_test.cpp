#include "terminal/screen_output.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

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
  if (given.row25Written) screen.codes[Screen::indexOf(25, 40)] = 'x';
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

// A window that records what it is asked to draw; it shows the screen, a
// notice, or cannot tell, as `held` says.
class RecordingWindow final : public WindowOutput {
 public:
  std::optional<int> held = screenRows;
  std::vector<RowSet> drawn;
  int notices = 0;

 private:
  std::optional<int> rowsHeld(const Screen&, bool) override { return held; }
  void drawScreen(const Screen&, bool, int, const RowSet& changedRows) override {
    drawn.push_back(changedRows);
  }
  void drawTooSmallNotice() override { ++notices; }
  void forgetShown() override {}
};

RowSet rowsOf(std::initializer_list<int> rows) {
  RowSet set;
  for (const int row : rows) set.set(static_cast<std::size_t>(row - 1));
  return set;
}

// Each draw must name every row changed since the last screen drawn, or a
// terminal keeps showing an old row.
class ChangedRows : public testing::Test {
 protected:
  void SetUp() override { window.show(screen, true); }
  void showWithRowChanged(int row) {
    ++screen.codes[Screen::indexOf(row, 10)];
    window.show(screen, true);
  }
  // The codes and the colours are kept apart: a change of colours alone
  // changes the row too.
  void showWithColoursChanged(int row) {
    ++screen.attributes[Screen::indexOf(row, 10)];
    window.show(screen, true);
  }

  RecordingWindow window;
  Screen screen;
};

TEST_F(ChangedRows, AreAllAtFirstThenOnlyThoseAShowChanges) {
  showWithRowChanged(7);
  showWithColoursChanged(12);
  window.show(screen, false);
  ASSERT_EQ(window.drawn.size(), 4u);
  EXPECT_TRUE(window.drawn[0].all());
  EXPECT_EQ(window.drawn[1], rowsOf({7}));
  EXPECT_EQ(window.drawn[2], rowsOf({12}));
  EXPECT_TRUE(window.drawn[3].none());
}

TEST_F(ChangedRows, GatherOverShowsNotDrawn) {
  window.held.reset();
  showWithRowChanged(3);
  window.held = screenRows;
  showWithRowChanged(25);
  ASSERT_EQ(window.drawn.size(), 2u);
  EXPECT_EQ(window.drawn[1], rowsOf({3, 25}));
}

TEST_F(ChangedRows, AreAllAfterARedrawOrANotice) {
  window.redraw();
  window.held = 0;
  showWithRowChanged(3);
  window.held = screenRows;
  showWithRowChanged(4);
  ASSERT_EQ(window.drawn.size(), 3u);
  EXPECT_EQ(window.notices, 1);
  EXPECT_TRUE(window.drawn[1].all());
  EXPECT_TRUE(window.drawn[2].all());
}

}  // namespace
}  // namespace vexlin
