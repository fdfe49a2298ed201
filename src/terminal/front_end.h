#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "console/seams.h"
#include "terminal/screen_output.h"

namespace vexlin {

// The keys read and not yet taken. After the end of input every further
// key is the end of input.
class KeyQueue {
 public:
  void add(const std::vector<Key>& keys) { keys_.insert(keys_.end(), keys.begin(), keys.end()); }
  // What the input still held is added first.
  void end(const std::vector<Key>& lastKeys);
  // The next key, if one is waiting or the input has ended.
  std::optional<Key> take();
  bool ended() const { return ended_; }

 private:
  std::deque<Key> keys_;
  bool ended_ = false;
};

// The program's keyboard and display, as every platform has them: the
// output, the queue of keys and the ways a run ends live here, and each
// platform fills in how it waits for keys and how it puts itself back.
class FrontEnd : public KeySource, public Display {
 public:
  Key nextKey() final;
  void show(const Screen& screen, bool cursorVisible) final;
  void entryBegins() final;

  // The run ended by itself: the last screen stays with the cursor shown
  // at its last position.
  void endRun();
  // The input ended: restores, says so on standard error, and yields the
  // exit status.
  int endAfterInputEnded();

 protected:
  explicit FrontEnd(std::unique_ptr<ScreenOutput> output);

  ScreenOutput& output() { return *output_; }
  KeyQueue& keys() { return keys_; }

  // Blocks until something comes: keys, the end of input, or anything else
  // the platform deals with itself (a resize). nextKey asks again until a
  // key is there.
  virtual void waitForKeys() = 0;
  // Puts the platform's display and keyboard back as they were at the
  // start. With `keptCursor` the last screen stays and the cursor stands at
  // that place in it; otherwise it goes below the screen.
  virtual void putBack(std::optional<CursorPlace> keptCursor) = 0;
  // The last screen out, then the platform put back; once only.
  void restore(std::optional<CursorPlace> keptCursor);
  // A platform's destructor puts it back when no ending did: after a
  // platform failure, when writing the last screen could only fail again.
  bool restored() const { return restored_; }

 private:
  std::unique_ptr<ScreenOutput> output_;
  KeyQueue keys_;
  bool restored_ = false;
};

// The whole run on a front end: keys in, the exit status out.
using Program = int(KeySource& keys, Display& display);

// Runs the program on the front end that `start` makes, to whichever end
// comes first: the program's own, the end of input, or a platform failure
// or memory run out, which is told on standard error once the front end is
// gone and has put the platform back. Yields the exit status.
int runToTheEnd(const std::function<std::unique_ptr<FrontEnd>()>& start, Program& program);

// The program on the standard streams, after the command line's answer
// (main's arguments, the program's name first): each platform's folder
// defines it once, for main.
int runOnStandardStreams(std::span<const char* const> arguments);

}  // namespace vexlin
