#pragma once

// The screens the program shows for a list of keys, played to it in this
// process: what the benchmarks draw with the renderer, or hand to a
// reference program, and the renderer's tests draw. Header-only: it needs
// the core alone, not GoogleTest.
#include <cstddef>
#include <string_view>
#include <vector>

#include "base/run_endings.h"
#include "console/seams.h"
#include "shell/run_program.h"

namespace vexlin::test_support {

struct Shown {
  Screen screen;
  bool cursorVisible;
};

// The keys a terminal sends for these bytes: CR is Enter, each other byte
// the character of its code.
inline std::vector<Key> keysOf(std::string_view typed) {
  std::vector<Key> keys;
  for (const char byte : typed) {
    keys.push_back(byte == '\r' ? Key{Key::Kind::enter}
                                : Key{Key::Kind::character, static_cast<std::uint8_t>(byte)});
  }
  return keys;
}

// Every screen the program shows while it takes the keys, to the end of
// the run or of the keys.
inline std::vector<Shown> screensShownFor(const std::vector<Key>& keys) {
  class Recorder final : public KeySource, public Display {
   public:
    explicit Recorder(const std::vector<Key>& keys) : keys_(keys) {}
    Key nextKey() override {
      if (next_ == keys_.size()) throw InputEnded{};
      return keys_[next_++];
    }
    void show(const Screen& screen, bool cursorVisible) override {
      shown.push_back({screen, cursorVisible});
    }
    std::vector<Shown> shown;

   private:
    const std::vector<Key>& keys_;
    std::size_t next_ = 0;
  };
  Recorder recorder(keys);
  try {
    runProgram(recorder, recorder);
  } catch (const InputEnded&) {
  }
  return recorder.shown;
}

// The main menu as the program draws it, waiting for the choice: the last
// screen the program shows after the Enters of the title's and the
// instructions' pauses.
inline Screen mainMenuScreen() { return screensShownFor(keysOf("\r\r")).back().screen; }

}  // namespace vexlin::test_support
