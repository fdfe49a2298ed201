#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "base/utf8.h"

namespace vexlin::test_support {

// Appends a code point in UTF-8.
inline void appendUtf8(std::string& out, char32_t character) {
  const Utf8 encoded = utf8Of(character);
  out.append(encoded.bytes, encoded.length);
}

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

// A terminal fed with bytes, read back cell by cell. Rows and columns count
// from 1.
class TerminalScreen {
 public:
  virtual ~TerminalScreen() = default;

  virtual void feed(std::string_view bytes) = 0;
  virtual TerminalCell cell(int row, int column) const = 0;
  virtual int cursorRow() const = 0;
  virtual int cursorColumn() const = 0;
  virtual bool cursorVisible() const = 0;
  // Rows pushed off the top by scrolling since the start.
  virtual int scrolledRows() const = 0;
  virtual int rows() const = 0;
  virtual int columns() const = 0;

  // One row's text with trailing blanks removed.
  std::string rowText(int row) const {
    std::string text;
    for (int column = 1; column <= columns(); ++column) text += cell(row, column).text;
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }
};

}  // namespace vexlin::test_support
