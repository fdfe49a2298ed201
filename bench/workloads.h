#pragma once

// What more than one benchmark measures on: the singles of an everyday
// calculation, and the keys of a long separation table.
#include <string>
#include <string_view>
#include <vector>

namespace vexlin::bench {

// Values of the size a beam expander calculation shows.
inline std::vector<float> everydaySingles() {
  std::vector<float> values;
  for (int i = 1; i <= 4096; ++i) values.push_back(1000.0f / static_cast<float>(i) - 3.7f);
  return values;
}

// The keys of one separation table, typed from the title on: f(a) 23.7,
// f(b) -150.3, back focal lengths from 1 to `last` by `increment`, then an
// Enter for each of its `pages` pages. The menu follows.
inline std::string separationTableKeys(std::string_view last, std::string_view increment,
                                       long pages) {
  std::string keys = "\r\r1\r23.7\r-150.3\r1\r";
  keys.append(last).append("\r").append(increment).append("\r");
  keys.append(static_cast<std::size_t>(pages), '\r');
  return keys;
}

// Choice 3 at the menu: the end of the run.
inline constexpr std::string_view quitKeys = "3\r";

}  // namespace vexlin::bench
