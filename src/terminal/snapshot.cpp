#include "terminal/snapshot.h"

#include <algorithm>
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
  // Each word loaded by itself: four words read back from one 32-byte copy
  // on the stack would stall every step.
  const auto word = [&](int cell) {
    std::uint64_t twoCodes;
    std::memcpy(&twoCodes, cells + cell, sizeof twoCodes);
    return twoCodes;
  };
  int end = screenColumns;
  for (; end >= 8; end -= 8) {
    const int first = end - 8;
    if (((word(first) | word(first + 2) | word(first + 4) | word(first + 6)) &
         otherThanBlankBits) != 0) {
      break;
    }
  }
  while (end > 0 && isBlank(cells[end - 1].code)) --end;
  return end;
}

// Copies the codes of the cells [0, end) and says whether all of them are
// printable ASCII. Each cell is read as a whole word and narrowed to its
// code, in blocks of a fixed size that the compiler makes work on all their
// cells at once. The last block may copy cells past `end`, up to the end of
// the row: `out` has room for them, and they are blanks, or 0 codes that send
// the row the glyphs' way.
bool copyAsciiCodes(const Cell* __restrict cells, int end, char* __restrict out) {
  constexpr int codeShift = std::countr_zero(bitCast<std::uint32_t>(Cell{1, {0, 0, false}}));
  constexpr int block = 16;
  static_assert(screenColumns % block == 0);
  // A byte for each place in the block, gathered once at the end.
  std::array<std::uint8_t, block> outside{};
  for (int first = 0; first < end; first += block) {
    for (int lane = 0; lane < block; ++lane) {
      std::uint32_t word;
      std::memcpy(&word, cells + first + lane, sizeof word);
      const auto code = static_cast<std::uint8_t>(word >> codeShift);
      out[first + lane] = static_cast<char>(code);
      outside[lane] |= !isPrintableAscii(code);
    }
  }
  std::array<std::uint64_t, block / sizeof(std::uint64_t)> words;
  std::memcpy(words.data(), outside.data(), block);
  return (words[0] | words[1]) == 0;
}

}  // namespace

// Row by row: a row of printable ASCII copied as it is, the glyph of each
// code of any other row.
char* writeSnapshotText(char* out, const Screen& screen, bool utf8) {
  for (int rowStart = 0; rowStart < screenRows * screenColumns; rowStart += screenColumns) {
    const Cell* cells = &screen.cells[rowStart];
    const int end = endWithoutTrailingBlanks(cells);
    if (copyAsciiCodes(cells, end, out)) {
      out += end;
    } else {
      for (int column = 0; column < end; ++column) {
        const std::string_view glyph = codeGlyph(cells[column].code, utf8);
        out = std::copy(glyph.begin(), glyph.end(), out);
      }
    }
    *out++ = '\n';
  }
  return out;
}

void appendSnapshotText(std::string& text, const Screen& screen, bool utf8) {
  char snapshot[longestSnapshotText];
  text.append(snapshot,
              static_cast<std::size_t>(writeSnapshotText(snapshot, screen, utf8) - snapshot));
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
  if (held_ == 0) return;
  write_(std::string_view(buffer_.get(), held_));
  held_ = 0;
}

// Large enough that a write's own cost is small beside the bytes it carries.
void SnapshotOutput::write(const Screen& screen) {
  unwritten_.reset();
  char* out = std::copy(separator.begin(), separator.end(), buffer_.get() + held_);
  out = writeSnapshotText(out, screen, utf8_);
  held_ = static_cast<std::size_t>(out - buffer_.get());
  if (held_ >= heldBackLimit) flush();
}

}  // namespace vexlin
