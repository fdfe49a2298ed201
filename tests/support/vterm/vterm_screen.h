#pragma once

#include <string_view>

#include "console/seams.h"
#include "support/vterm/terminal_screen.h"

struct VTerm;
struct VTermScreen;

namespace vexlin::test_support {

// libvterm: a terminal whose erasing paints with the current colours.
class VtermScreen final : public TerminalScreen {
 public:
  explicit VtermScreen(int rows = screenRows, int columns = screenColumns);
  ~VtermScreen() override;
  VtermScreen(const VtermScreen&) = delete;
  VtermScreen& operator=(const VtermScreen&) = delete;

  // Bold then shows the colours 0-7 as their bright kind, 8-15, as the
  // terminals of eight colours do.
  void showBoldAsBright();

  void feed(std::string_view bytes) override;
  TerminalCell cell(int row, int column) const override;
  int cursorRow() const override;
  int cursorColumn() const override;
  bool cursorVisible() const override { return cursorVisible_; }
  int scrolledRows() const override { return scrolledRows_; }
  int rows() const override { return rows_; }
  int columns() const override { return columns_; }

 private:
  int rows_;
  int columns_;
  VTerm* terminal_;
  VTermScreen* screen_;
  bool cursorVisible_ = true;
  int scrolledRows_ = 0;

  friend struct VtermCallbacks;
};

}  // namespace vexlin::test_support
