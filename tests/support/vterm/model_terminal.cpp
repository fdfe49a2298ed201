/*
 * Interprets a byte stream as a terminal would and keeps the resulting cells, cursor and colours
 * for comparison. feed passes bytes one at a time to takeByte, whose state lives in members, so a
 * sequence or a UTF-8 character may be split between calls. Complete characters go to put, and
 * complete control sequences to takeSequence, which moves, erases or passes colours to
 * takeRendition. Whatever is not understood is described in unknown_. Positions inside count from
 * 0, while cell and the cursor getters count from 1.
 */
#include "support/vterm/model_terminal.h"

#include <algorithm>
#include <charconv>

namespace vexlin::test_support {

namespace {

TerminalCell blankCell(TerminalColour foreground, TerminalColour background) {
  return TerminalCell{" ", foreground, background, false};
}

// The numbers of a parameter string such as "38;2;1;2;3"; an empty one is 0.
std::vector<int> parametersOf(std::string_view text) {
  std::vector<int> numbers;
  for (;;) {
    const std::size_t end = std::min(text.find(';'), text.size());
    int number = 0;
    // An empty piece leaves number at 0, so ";5" gives 0 and 5. The list always has at least one
    // number, which takeSequence relies on when it reads the first.
    std::from_chars(text.data(), text.data() + end, number);
    numbers.push_back(number);
    if (end == text.size()) return numbers;
    text.remove_prefix(end + 1);
  }
}

}  // namespace

ModelTerminal::ModelTerminal(Erase erase, int rows, int columns)
    : erase_(erase), rows_(rows), columns_(columns), cells_(rows * columns, blankCell({}, {})) {}

void ModelTerminal::feed(std::string_view bytes) {
  for (const char byte : bytes) takeByte(static_cast<unsigned char>(byte));
}

TerminalCell ModelTerminal::cell(int row, int column) const {
  // With 80 columns, row 2 and column 3 are at 1 * 80 + 2 = 82.
  return cells_[(row - 1) * columns_ + (column - 1)];
}

void ModelTerminal::takeByte(unsigned char byte) {
  switch (reading_) {
    case Reading::escape:
      if (byte == '[') {
        reading_ = Reading::sequence;
        sequence_.clear();
      } else {
        unknown_ += "ESC " + std::to_string(byte) + "; ";
        reading_ = Reading::text;
      }
      return;
    case Reading::sequence:
      // Bytes in this range end a control sequence; others are collected as its parameters.
      if (byte >= 0x40 && byte <= 0x7E) {
        reading_ = Reading::text;
        takeSequence(static_cast<char>(byte));
      } else {
        sequence_ += static_cast<char>(byte);
      }
      return;
    case Reading::text:
      break;
  }
  // Bytes of one character are gathered so that it fills a single cell: 0xE2 sets utf8Left_ to 2,
  // and the second byte after it calls put.
  if (utf8Left_ > 0 && (byte & 0xC0) == 0x80) {
    utf8_ += static_cast<char>(byte);
    if (--utf8Left_ == 0) put(utf8_);
    return;
  }
  // A byte that does not continue the character abandons it and is then read for itself.
  utf8Left_ = 0;
  if (byte == 0x1B) {
    reading_ = Reading::escape;
  } else if (byte == '\b') {
    column_ = std::max(column_ - 1, 0);
    wrapPending_ = false;
  } else if (byte == '\r') {
    column_ = 0;
    wrapPending_ = false;
  } else if (byte == '\n') {
    lineFeed();
  } else if (byte >= 0xC0 && byte < 0xF8) {
    utf8_ = std::string(1, static_cast<char>(byte));
    utf8Left_ = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : 1;
  } else if (byte >= 0x20 && byte < 0x7F) {
    put(std::string(1, static_cast<char>(byte)));
  } else {
    unknown_ += "byte " + std::to_string(byte) + "; ";
  }
}

void ModelTerminal::takeSequence(char final) {
  const bool privateMode = !sequence_.empty() && sequence_[0] == '?';
  const std::vector<int> parameters =
      parametersOf(std::string_view(sequence_).substr(privateMode ? 1 : 0));
  const int first = parameters[0];
  // For moves a missing or zero number means 1; erases and colours use the numbers as sent, where
  // 0 has a meaning of its own.
  const int count = std::max(first, 1);
  // Returns before the wrap is cancelled, so showing or hiding the cursor leaves a waiting wrap
  // alone.
  if (privateMode && first == 25 && (final == 'h' || final == 'l')) {
    cursorVisible_ = final == 'h';
    return;
  }
  // No case below matches the null character, so any other private sequence ends up in unknown_.
  if (privateMode) final = '\0';
  // A colour change leaves a wrap that waits as it is, as on terminals;
  // a move or an erase ends it.
  if (final != 'm') wrapPending_ = false;
  switch (final) {
    case 'H':
      // Places off the screen are pulled to its edge: on 25 by 80, "30;100" gives row_ 24 and
      // column_ 79.
      row_ = std::clamp(count, 1, rows_) - 1;
      column_ = std::clamp(parameters.size() > 1 ? std::max(parameters[1], 1) : 1, 1, columns_) - 1;
      break;
    case 'A':
      row_ = std::max(row_ - count, 0);
      break;
    case 'B':
      row_ = std::min(row_ + count, rows_ - 1);
      break;
    case 'C':
      column_ = std::min(column_ + count, columns_ - 1);
      break;
    case 'D':
      column_ = std::max(column_ - count, 0);
      break;
    case 'G':
      column_ = std::min(count, columns_) - 1;
      break;
    case 'K':
      if (first != 0) unknown_ += "EL " + std::to_string(first) + "; ";
      eraseCells(row_, column_, columns_);
      break;
    case 'J':
      if (first == 2) {
        for (int row = 0; row < rows_; ++row) eraseCells(row, 0, columns_);
        break;
      }
      if (first != 0) unknown_ += "ED " + std::to_string(first) + "; ";
      eraseCells(row_, column_, columns_);
      for (int row = row_ + 1; row < rows_; ++row) eraseCells(row, 0, columns_);
      break;
    case 'm':
      takeRendition(parameters);
      break;
    default:
      unknown_ += "CSI " + sequence_ + final + "; ";
      break;
  }
}

void ModelTerminal::takeRendition(const std::vector<int>& parameters) {
  for (std::size_t at = 0; at < parameters.size(); ++at) {
    const int value = parameters[at];
    if (value == 0) {
      pen_ = Pen{};
    } else if (value == 1 || value == 22) {
      pen_.bold = value == 1;
    } else if (value == 5 || value == 25) {
      pen_.blink = value == 5;
    } else if (value >= 30 && value <= 37) {
      pen_.foreground = TerminalColour::palette(value - 30);
    } else if (value >= 40 && value <= 47) {
      pen_.background = TerminalColour::palette(value - 40);
    } else if (value >= 90 && value <= 97) {
      pen_.foreground = TerminalColour::palette(value - 90 + 8);
    } else if ((value == 38 || value == 48) && at + 4 < parameters.size() &&
               parameters[at + 1] == 2) {
      const std::uint32_t rgb = (static_cast<std::uint32_t>(parameters[at + 2]) << 16) |
                                (static_cast<std::uint32_t>(parameters[at + 3]) << 8) |
                                static_cast<std::uint32_t>(parameters[at + 4]);
      (value == 38 ? pen_.foreground : pen_.background) = TerminalColour::fromRgb(rgb);
      // Skips the mode and the three colour parts, which would otherwise be read as renditions of
      // their own. 38;2;1;2;3 gives 0x010203, and the loop goes on after the 3.
      at += 4;
    } else {
      unknown_ += "SGR " + std::to_string(value) + "; ";
    }
  }
}

TerminalColour ModelTerminal::shownForeground() const {
  TerminalColour colour = pen_.foreground;
  // Works on a copy, so the pen keeps its plain colour: palette 1 shows as 9 while bold, and as 1
  // again after 22.
  if (pen_.bold && colour.kind == TerminalColour::Kind::indexed && colour.index < 8) {
    colour.index += 8;
  }
  return colour;
}

void ModelTerminal::put(const std::string& text) {
  // The wrap is made only when another character comes, so filling the bottom right cell does not
  // scroll by itself.
  if (wrapPending_) {
    column_ = 0;
    lineFeed();
  }
  at(row_, column_) = TerminalCell{text, shownForeground(), pen_.background, pen_.blink};
  wrapPending_ = column_ == columns_ - 1;
  if (!wrapPending_) ++column_;
}

// Keeps the column, as a bare LF does; put sets it to 0 itself when it wraps.
void ModelTerminal::lineFeed() {
  wrapPending_ = false;
  if (row_ < rows_ - 1) {
    ++row_;
    return;
  }
  // Moves each row up by one. The ranges overlap, which std::copy allows because the destination
  // begins before the source.
  std::copy(cells_.begin() + columns_, cells_.end(), cells_.begin());
  eraseCells(rows_ - 1, 0, columns_);
  ++scrolledRows_;
}

// Erases from `from` up to but not including `to`, without moving the cursor. The colours depend
// on erase_: the pen's current ones or the terminal's defaults.
void ModelTerminal::eraseCells(int row, int from, int to) {
  const TerminalCell blank = erase_ == Erase::withCurrentColours
                                 ? blankCell(shownForeground(), pen_.background)
                                 : blankCell({}, {});
  for (int column = from; column < to; ++column) at(row, column) = blank;
}

}  // namespace vexlin::test_support
