// The first item of any typed line, checked against what the rule says of
// it: where it starts, that it holds no delimiter, and where it stops.
#include <cstdint>

#include "console/console.h"
#include "require.h"

namespace {

using vexlin::fuzz::require;

bool isLeadingBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const vexlin::Text line(reinterpret_cast<const char*>(bytes), size);
  const vexlin::Text item = vexlin::firstItem(line);
  require(item.size() <= line.size(), "the item is no longer than the line");

  std::size_t start = 0;
  while (start < line.size() && isLeadingBlank(line[start])) ++start;
  if (start == line.size()) {
    require(item.empty(), "a line of blanks gives the empty text");
    return 0;
  }
  const bool quoted = line[start] == '"';
  const char delimiter = quoted ? '"' : ',';
  if (quoted) ++start;
  require(line.compare(start, item.size(), item) == 0, "the item is taken from where it starts");
  require(item.find(delimiter) == vexlin::Text::npos, "the item holds no delimiter");
  const std::size_t end = start + item.size();
  require(end == line.size() || line[end] == delimiter, "the item runs up to its delimiter");
  return 0;
}
