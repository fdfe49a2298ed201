/*
 * Builds the text shown in place of the screen when a window is too small for it. The candidate
 * wordings are tried from longest to shortest, each wrapped to the window's width, and the first
 * that fits its rows is taken. The terminal version puts those lines after the sequences that
 * clear the terminal.
 */
#include "terminal/too_small_notice.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "console/seams.h"
#include "terminal/control_sequences.h"
#include "terminal/cursor_moves.h"

namespace vexlin {

namespace {

std::string sizeText(int columns, int rows) {
  return std::to_string(std::max(columns, 0)) + "x" + std::to_string(std::max(rows, 0));
}

// The text's words wrapped within `columns`, as many to a line as fit;
// none when a word alone is wider.
std::optional<std::vector<std::string>> wrapped(std::string_view text, std::size_t columns) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::string_view word = text.substr(0, text.find(' '));
    // Drops the word and the blank after it; the last word has no blank, hence the min.
    text.remove_prefix(std::min(text.size(), word.size() + 1));
    if (word.size() > columns) return std::nullopt;
    // The 1 is the joining blank. In a 13x2 window "80x25" and "needed;" make 5 + 1 + 7 = 13 and
    // share a line; "13x2" starts the next.
    if (!lines.empty() && lines.back().size() + 1 + word.size() <= columns) {
      lines.back() += ' ';
      lines.back() += word;
    } else {
      lines.emplace_back(word);
    }
  }
  return lines;
}

}  // namespace

std::vector<std::string> tooSmallNoticeLines(int rows, int columns) {
  const std::string needed = sizeText(screenColumns, screenRows);
  const std::string here = sizeText(columns, rows);
  const std::string forms[] = {
      "vexlin needs a terminal of at least " + needed + "; this one is " + here,
      needed + " needed; " + here + " here",
      needed + ">" + here,
      needed,
  };
  for (const std::string& form : forms) {
    // A negative size must become 0 before the cast, or it would turn into a huge unsigned width.
    const auto lines = wrapped(form, static_cast<std::size_t>(std::max(columns, 0)));
    if (lines && lines->size() <= static_cast<std::size_t>(std::max(rows, 0))) return *lines;
  }
  return {};
}

std::string tooSmallNoticeOnTerminal(int rows, int columns) {
  std::string bytes;
  for (const std::string_view sequence : {hideCursor, resetAttributes, cursorHome, eraseBelow}) {
    bytes += sequence;
  }
  const std::vector<std::string> lines = tooSmallNoticeLines(rows, columns);
  for (std::size_t index = 0; index < lines.size(); ++index) {
    if (index > 0) appendCursorPosition(bytes, static_cast<int>(index) + 1, 1);
    bytes += lines[index];
  }
  return bytes;
}

}  // namespace vexlin
