#include "terminal/snapshot.h"

#include "terminal/code_page.h"

namespace vexlin {

std::string snapshotText(const Screen& screen, bool utf8) {
  std::string text;
  for (int row = 1; row <= screenRows; ++row) {
    int end = screenColumns;
    while (end > 0 && (screen.at(row, end).code == ' ' || screen.at(row, end).code == 0)) --end;
    for (int column = 1; column <= end; ++column) {
      appendCodeGlyph(text, screen.at(row, column).code, utf8);
    }
    text += '\n';
  }
  return text;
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
}

void SnapshotOutput::write(const Screen& screen) {
  unwritten_.reset();
  std::string bytes(separator);
  bytes += snapshotText(screen, utf8_);
  write_(bytes);
}

}  // namespace vexlin
