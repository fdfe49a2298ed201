#include "terminal/snapshot.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "base/base.h"
#include "terminal/code_page.h"

namespace vexlin {

namespace {

// Where the row ends once its trailing blanks are left out. Mostly rows are
// blank or end early: eight codes are looked at together, as they are blanks
// or 0 when nothing but the blank's bit is set in any of them.
int endWithoutTrailingBlanks(const std::uint8_t* codes) {
  constexpr std::uint64_t otherThanBlankBits = ~(~std::uint64_t{0} / 0xFF * ' ');
  int end = screenColumns;
  for (; end >= 8; end -= 8) {
    std::uint64_t eight;
    std::memcpy(&eight, codes + end - 8, sizeof eight);
    if ((eight & otherThanBlankBits) != 0) break;
  }
  while (end > 0 && isBlankCode(codes[end - 1])) --end;
  return end;
}

// Whether the codes [0, end) are all printable ASCII: looked at in blocks of
// a fixed size that the compiler takes whole. The last block may reach past
// `end`, up to the end of the row, where the codes are blanks, or 0 codes
// that send the row the glyphs' way.
bool allPrintableAscii(const std::uint8_t* codes, int end) {
  constexpr int block = 16;
  static_assert(screenColumns % block == 0);
  // A byte for each place in the block, gathered once at the end.
  std::array<std::uint8_t, block> outside{};
  for (int first = 0; first < end; first += block) {
    for (int lane = 0; lane < block; ++lane)
      outside[lane] |= !isPrintableAscii(codes[first + lane]);
  }
  std::array<std::uint64_t, block / sizeof(std::uint64_t)> words;
  std::memcpy(words.data(), outside.data(), block);
  return (words[0] | words[1]) == 0;
}

}  // namespace

// Row by row: a row of printable ASCII copied as it is, the glyph of each
// code of any other row.
char* writeSnapshotText(char* out, const Screen& screen, bool utf8) {
  for (int rowStart = 0; rowStart < cellCount; rowStart += screenColumns) {
    const std::uint8_t* codes = &screen.codes[rowStart];
    const int end = endWithoutTrailingBlanks(codes);
    if (allPrintableAscii(codes, end)) {
      // The whole row, one copy of a known size; what follows the end is
      // written over.
      std::memcpy(out, codes, screenColumns);
      out += end;
    } else {
      for (int column = 0; column < end; ++column) {
        const std::string_view glyph = codeGlyph(codes[column], utf8);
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

void SnapshotOutput::write(const Screen& screen) {
  unwritten_.reset();
  char* out = std::copy(separator.begin(), separator.end(), buffer_.get() + held_);
  out = writeSnapshotText(out, screen, utf8_);
  held_ = static_cast<std::size_t>(out - buffer_.get());
  if (held_ >= heldBackLimit) flush();
}

}  // namespace vexlin
