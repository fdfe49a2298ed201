#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace vexlin::testing {

// One screen row built from texts at their columns, trailing blanks removed,
// as trimmedRows gives it.
inline std::string rowWith(std::initializer_list<std::pair<int, std::string>> pieces) {
  std::string row(80, ' ');
  for (const auto& [column, text] : pieces) row.replace(column - 1, text.size(), text);
  row.erase(row.find_last_not_of(' ') + 1);
  return row;
}

// A number as the display form writes it, from its digits: a blank in front
// of a value that is not negative, one blank after.
inline std::string displayed(const std::string& digits) {
  return (digits.front() == '-' ? digits : " " + digits) + " ";
}

using ScreenRows = std::vector<std::string>;

inline ScreenRows emptyScreen() { return ScreenRows(25); }

}  // namespace vexlin::testing
