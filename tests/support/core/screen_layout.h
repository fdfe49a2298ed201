#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/seams.h"

namespace vexlin::test_support {

// The colours every screen of the program is drawn in.
inline constexpr Colours yellowOnBlue{14, 1, false};
// The colours a console starts with, and those of the unrecovered failure's report.
inline constexpr Colours lightGreyOnBlack{7, 0, false};

// One screen row built from texts at their columns, trailing blanks removed,
// as rowText and trimmedRows give it.
inline std::string rowWith(std::initializer_list<std::pair<int, std::string>> pieces) {
  std::string row(screenColumns, ' ');
  for (const auto& [column, text] : pieces) row.replace(column - 1, text.size(), text);
  row.erase(row.find_last_not_of(' ') + 1);
  return row;
}

// A number as the display form writes it, from its digits: a blank in front
// of a value that is not negative, one blank after.
inline std::string displayed(const std::string& digits) {
  return (digits.front() == '-' ? digits : " " + digits) + " ";
}

// Writes a text into the cells from a place on one row, in these colours,
// for building the screen a test expects.
inline void putText(Screen& screen, int row, int column, std::string_view text, Colours colours) {
  for (const char c : text) screen.set(row, column++, Cell{static_cast<std::uint8_t>(c), colours});
}

using ScreenRows = std::vector<std::string>;

inline ScreenRows emptyScreen() { return ScreenRows(screenRows); }

}  // namespace vexlin::test_support
