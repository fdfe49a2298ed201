#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "console/seams.h"
#include "terminal/code_page.h"
#include "terminal/screen_output.h"

namespace vexlin {

// The screen as plain text for a pipe: 25 lines, each ended by '\n', with
// trailing blanks removed; codes shown as on a terminal of that kind.
// Written from `out`, which has room for longestSnapshotText bytes; yields
// the end of what was written.
inline constexpr int longestSnapshotText = screenRows * (screenColumns * longestCodeGlyph + 1);
char* writeSnapshotText(char* out, const Screen& screen, bool utf8);
// The same text appended to `text`.
void appendSnapshotText(std::string& text, const Screen& screen, bool utf8);

// Shows the screen as plain text on a stream that is not a terminal: a
// separator line, then the snapshot text. A snapshot is written each time
// the program waits at the start of an entry (a prompt or a pause) and at
// the end of the run, not for every key: the keys typed into an entry show
// in the next snapshot, so a script gets one screen per answer. The bytes
// go to `write`, the platform's checked write to that stream, once the
// program is about to wait for keys that have not come yet or once they
// fill a buffer: keys typed ahead give many snapshots to one write. An
// ending signal loses what is held back, as it would a stdio buffer's.
class SnapshotOutput final : public ScreenOutput {
 public:
  // A form feed starts the separator: no row of a snapshot holds a control
  // character, so it cannot be taken for screen text.
  static constexpr std::string_view separator = "\f--- vexlin screen ---\n";

  using ByteSink = std::function<void(std::string_view)>;

  SnapshotOutput(ByteSink write, bool utf8) : write_(std::move(write)), utf8_(utf8) {}

  void show(const Screen& screen, bool cursorVisible) override;
  void entryBegins() override { entryBegins_ = true; }
  void redraw() override {}
  std::optional<CursorPlace> shownCursor() const override { return std::nullopt; }
  void flush() override;
  void endOfRun() override;

 private:
  void write(const Screen& screen);

  ByteSink write_;
  bool utf8_;
  bool entryBegins_ = false;
  // The last screen shown, while no snapshot holds it.
  std::optional<Screen> unwritten_;
  // The snapshots not yet written: the first `held_` bytes of a buffer with
  // room for one snapshot more than the held-back limit, each written
  // straight into it. The limit is large enough that a write's own cost is
  // small beside the bytes it carries.
  static constexpr std::size_t heldBackLimit = 64 * 1024;
  // Not value-initialized: made with new, not make_unique.
  std::unique_ptr<char[]> buffer_{new char[heldBackLimit + separator.size() + longestSnapshotText]};
  std::size_t held_ = 0;
};

}  // namespace vexlin
