#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/seams.h"
#include "support/vterm/terminal_screen.h"

namespace vexlin::test_support {

// A small terminal of our own for what libvterm cannot be made to do: erase
// in the terminal's default colours, as GNU screen does with bce off. It
// knows the sequences the renderer may send (CUP, CUU/CUD/CUF/CUB, CHA, EL,
// ED, SGR, cursor visibility, BS, CR, LF) and notes any other; bold shows
// the colours 0-7 bright, as on a terminal of eight colours. Printing in
// the last column leaves the wrap waiting for the next character, which a
// move or an erase cancels and a colour change does not.
class ModelTerminal final : public TerminalScreen {
 public:
  enum class Erase { withCurrentColours, withDefaultColours };

  explicit ModelTerminal(Erase erase, int rows = screenRows, int columns = screenColumns);

  void feed(std::string_view bytes) override;
  TerminalCell cell(int row, int column) const override;
  int cursorRow() const override { return row_ + 1; }
  int cursorColumn() const override { return column_ + 1; }
  bool cursorVisible() const override { return cursorVisible_; }
  int scrolledRows() const override { return scrolledRows_; }
  int rows() const override { return rows_; }
  int columns() const override { return columns_; }

  // The bytes or sequences it did not know, described; empty when none.
  const std::string& unknown() const { return unknown_; }

 private:
  struct Pen {
    TerminalColour foreground;
    TerminalColour background;
    bool bold = false;
    bool blink = false;
  };

  void takeByte(unsigned char byte);
  void takeSequence(char final);
  void takeRendition(const std::vector<int>& parameters);
  void put(const std::string& text);
  void lineFeed();
  void eraseCells(int row, int from, int to);
  TerminalCell& at(int row, int column) { return cells_[row * columns_ + column]; }
  TerminalColour shownForeground() const;

  Erase erase_;
  int rows_;
  int columns_;
  std::vector<TerminalCell> cells_;
  int row_ = 0;
  int column_ = 0;
  bool wrapPending_ = false;
  bool cursorVisible_ = true;
  int scrolledRows_ = 0;
  Pen pen_;

  enum class Reading { text, escape, sequence } reading_ = Reading::text;
  std::string sequence_;
  std::string utf8_;
  int utf8Left_ = 0;
  std::string unknown_;
};

}  // namespace vexlin::test_support
