#include "terminal/too_small_notice.h"

#include <algorithm>

#include "terminal/control_sequences.h"

namespace vexlin {

namespace {

constexpr const char* tooSmallNotice = "vexlin needs a terminal of at least 80x25; this one is ";

}  // namespace

std::string tooSmallNoticeText(int rows, int columns) {
  std::string notice = tooSmallNotice + std::to_string(std::max(columns, 0)) + "x" +
                       std::to_string(std::max(rows, 0));
  // Cut to the width, so the notice stays one line and never scrolls.
  if (columns > 0 && notice.size() > static_cast<std::size_t>(columns)) notice.resize(columns);
  return notice;
}

std::string tooSmallNoticeOnTerminal(int rows, int columns) {
  std::string bytes;
  for (const std::string_view sequence : {hideCursor, resetAttributes, cursorHome, eraseBelow}) {
    bytes += sequence;
  }
  return bytes + tooSmallNoticeText(rows, columns);
}

}  // namespace vexlin
