// The colours that the pipe snapshots leave out: runs the program's core on
// keys read as the pipe program reads them, and at every snapshot that the
// pipe program would write prints the screen's cells as the page draws
// them, in hexadecimal, with the cursor's row and column, one line each.
// The browser tests hold the page's screens against these.
#include <cstdio>
#include <string>
#include <vector>

#include "base/run_endings.h"
#include "shell/run_program.h"
#include "terminal/key_decoder.h"
#include "terminal/snapshot.h"
#include "web/page_cells.h"

namespace {

class CellSnapshots final : public vexlin::KeySource, public vexlin::Display {
 public:
  vexlin::Key nextKey() override {
    if (keys_.empty()) readKeys();
    if (keys_.empty()) return vexlin::Key{vexlin::Key::Kind::endOfInput};
    const vexlin::Key key = keys_.front();
    keys_.erase(keys_.begin());
    return key;
  }
  // Each snapshot let out at once, so that its bytes come to print() alone.
  void show(const vexlin::Screen& screen, bool cursorVisible) override {
    latest_ = screen;
    snapshots_.show(screen, cursorVisible);
    snapshots_.flush();
  }
  void entryBegins() override { snapshots_.entryBegins(); }
  void end() { snapshots_.endOfRun(); }

 private:
  void readKeys() {
    std::string bytes;
    char chunk[4096];
    for (std::size_t count; (count = std::fread(chunk, 1, sizeof chunk, stdin)) > 0;) {
      bytes.append(chunk, count);
    }
    vexlin::KeyDecoder decoder(vexlin::KeyDecoder::Mode::pipe, true);
    decoder.feed(bytes, 0, keys_);
    decoder.finish(keys_);
  }
  // Called just as the pipe program would write a snapshot of the latest screen.
  void print() {
    static constexpr char digits[] = "0123456789abcdef";
    std::string line;
    for (const std::uint8_t byte : vexlin::pageCells(latest_)) {
      line += digits[byte >> 4];
      line += digits[byte & 15];
    }
    line += ' ' + std::to_string(latest_.cursorRow) + ' ' + std::to_string(latest_.cursorColumn);
    std::puts(line.c_str());
  }

  std::vector<vexlin::Key> keys_;
  vexlin::Screen latest_;
  vexlin::SnapshotOutput snapshots_{[this](std::string_view) { print(); }, true};
};

}  // namespace

int main() {
  CellSnapshots run;
  try {
    const int status = vexlin::runProgram(run, run);
    run.end();
    return status;
  } catch (const vexlin::InputEnded&) {
    run.end();
    return vexlin::inputEndedStatus;
  }
}
