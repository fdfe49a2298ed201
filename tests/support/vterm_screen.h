#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "console/console.h"

struct VTerm;
struct VTermScreen;

namespace vexlin::testing {

// A colour as the terminal holds it: its own default, a palette number
// (ANSI order, 8-15 the bright ones) or a 24-bit value.
struct TerminalColour {
  enum class Kind { terminalDefault, indexed, rgb };
  Kind kind = Kind::terminalDefault;
  int index = 0;
  std::uint32_t rgb = 0;  // 0xRRGGBB

  static TerminalColour palette(int index) { return {Kind::indexed, index, 0}; }
  static TerminalColour fromRgb(std::uint32_t rgb) { return {Kind::rgb, 0, rgb}; }
  friend bool operator==(const TerminalColour&, const TerminalColour&) = default;
};
void PrintTo(const TerminalColour& colour, std::ostream* os);

struct TerminalCell {
  std::string text;  // the cell's characters in UTF-8; an empty cell reads " "
  TerminalColour foreground;
  TerminalColour background;
  bool blink = false;
};

// A libvterm terminal fed with bytes, read back cell by cell. Rows and
// columns count from 1.
class VtermScreen {
 public:
  explicit VtermScreen(int rows = screenRows, int columns = screenColumns);
  ~VtermScreen();
  VtermScreen(const VtermScreen&) = delete;
  VtermScreen& operator=(const VtermScreen&) = delete;

  void feed(std::string_view bytes);

  TerminalCell cell(int row, int column) const;
  // One row's text with trailing blanks removed.
  std::string rowText(int row) const;
  int cursorRow() const;
  int cursorColumn() const;
  bool cursorVisible() const { return cursorVisible_; }
  // Rows pushed off the top by scrolling since the start.
  int scrolledRows() const { return scrolledRows_; }

  int rows() const { return rows_; }
  int columns() const { return columns_; }

 private:
  int rows_;
  int columns_;
  VTerm* terminal_;
  VTermScreen* screen_;
  bool cursorVisible_ = true;
  int scrolledRows_ = 0;

  friend struct VtermCallbacks;
};

}  // namespace vexlin::testing
