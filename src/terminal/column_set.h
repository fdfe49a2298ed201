#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>

#include "console/seams.h"

namespace vexlin {

// A set of the columns of a row, counted from 0, as two words of bits:
// the renderer's questions of a row (which cells changed, which are not
// blank) are answered a word at a time. Inline, as it is asked in the
// renderer's inner loops.
class ColumnSet {
 public:
  // The columns of [from, to) where `has` holds.
  template <typename Test>
  static ColumnSet where(int from, int to, Test has) {
    ColumnSet columns;
    for (int column = from; column < std::min(to, 64); ++column) {
      columns.words_[0] |= static_cast<std::uint64_t>(has(column)) << column;
    }
    for (int column = std::max(from, 64); column < to; ++column) {
      columns.words_[1] |= static_cast<std::uint64_t>(has(column)) << (column - 64);
    }
    return columns;
  }
  void set(int column, bool in) {
    const std::uint64_t bit = std::uint64_t{1} << (column % 64);
    words_[column / 64] = in ? words_[column / 64] | bit : words_[column / 64] & ~bit;
  }
  bool has(int column) const { return (words_[column / 64] >> (column % 64) & 1) != 0; }
  // The first column from `column` on in the set, or not in it; 80 for none.
  int firstFrom(int column) const { return first(column, 0); }
  int firstNotFrom(int column) const { return first(column, ~std::uint64_t{0}); }

 private:
  int first(int column, std::uint64_t flip) const {
    if (column < 64) {
      const std::uint64_t low = (words_[0] ^ flip) & (~std::uint64_t{0} << column);
      if (low != 0) return std::countr_zero(low);
      column = 64;
    }
    const std::uint64_t high = (words_[1] ^ flip) & (~std::uint64_t{0} << (column - 64));
    return high != 0 ? std::min(64 + std::countr_zero(high), screenColumns) : screenColumns;
  }
  std::uint64_t words_[2] = {};
};

}  // namespace vexlin
