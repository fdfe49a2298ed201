#include "terminal/snapshot.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "base/bit_cast.h"
#include "terminal/code_page.h"

namespace vexlin {

namespace {

bool isBlank(std::uint8_t code) { return code == ' ' || code == 0; }
bool isPrintableAscii(std::uint8_t code) { return code >= 32 && code < 127; }

// Where the row ends once its trailing blanks are left out. Mostly rows are
// blank or end early: eight cells are looked at together, as their codes
// are blanks or 0 when nothing but the blank's bit is set in any of them.
int endWithoutTrailingBlanks(const Cell* cells) {
  const auto twoCells = [](std::uint8_t code) {
    return bitCast<std::uint64_t>(
        std::array<Cell, 2>{Cell{code, {0, 0, false}}, Cell{code, {0, 0, false}}});
  };
  constexpr std::uint64_t otherThanBlankBits = twoCells(0xFF) & ~twoCells(' ');
  int end = screenColumns;
  for (; end >= 8; end -= 8) {
    std::uint64_t words[4];
    std::memcpy(words, cells + end - 8, sizeof words);
    if (((words[0] | words[1] | words[2] | words[3]) & otherThanBlankBits) != 0) break;
  }
  while (end > 0 && isBlank(cells[end - 1].code)) --end;
  return end;
}

// Copies the codes of the cells [0, end) and says whether all of them are
// printable ASCII: a loop the compiler can make work on many cells at once.
bool copyAsciiCodes(const Cell* __restrict cells, int end, char* __restrict out) {
  // A byte, not a bool, which the compiler does not gather across lanes.
  std::uint8_t outside = 0;
  for (int column = 0; column < end; ++column) {
    const std::uint8_t code = cells[column].code;
    out[column] = static_cast<char>(code);
    outside |= !isPrintableAscii(code);
  }
  return outside == 0;
}

}  // namespace

// Row by row: a row of printable ASCII copied as it is, the glyph of each
// code of any other row.
void appendSnapshotText(std::string& text, const Screen& screen, bool utf8) {
  for (int rowStart = 0; rowStart < screenRows * screenColumns; rowStart += screenColumns) {
    const Cell* cells = &screen.cells[rowStart];
    const int end = endWithoutTrailingBlanks(cells);
    char ascii[screenColumns];
    if (copyAsciiCodes(cells, end, ascii)) {
      text.append(ascii, static_cast<std::size_t>(end));
    } else {
      for (int column = 0; column < end; ++column) appendCodeGlyph(text, cells[column].code, utf8);
    }
    text += '\n';
  }
}

// The end of the run shows the cursor hidden; every wait for a key shows it.
void SnapshotOutput::show(const Screen& screen, bool cursorVisible) {
  if (entryBegins_ || !cursorVisible) {
    entryBegins_ = false;
    write(screen);
  } else {
    unwritten_ = screen;
  }
}

// The input may end in the middle of an entry. An ending signal ends the
// process in its handler, where no snapshot can be made: the keys of the
// entry under way are not shown then.
void SnapshotOutput::endOfRun() {
  if (unwritten_) write(*unwritten_);
  flush();
}

void SnapshotOutput::flush() {
  if (bytes_.empty()) return;
  write_(bytes_);
  bytes_.clear();
}

// One buffer for the snapshots, so that its room is made once; large
// enough that a write's own cost is small beside the bytes it carries.
void SnapshotOutput::write(const Screen& screen) {
  constexpr std::size_t heldBackLimit = 64 * 1024;
  unwritten_.reset();
  bytes_.append(separator);
  appendSnapshotText(bytes_, screen, utf8_);
  if (bytes_.size() >= heldBackLimit) flush();
}

}  // namespace vexlin
