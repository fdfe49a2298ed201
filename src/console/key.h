#pragma once

#include <cstdint>

namespace vexlin {

// The key classes of the line entry.
struct Key {
  enum class Kind {
    enter,
    backspace,
    left,
    escape,
    character,    // gives the 8-bit code in `code`
    noCharacter,  // function keys, other arrows, Alt combinations...
    endOfInput,   // the keyboard is gone: the run cannot go on
  };
  Kind kind = Kind::noCharacter;
  std::uint8_t code = 0;

  friend bool operator==(const Key&, const Key&) = default;
};

// Blocks until the next key, or reports the end of input.
class KeySource {
 public:
  virtual ~KeySource() = default;
  virtual Key nextKey() = 0;
};

// Thrown when the keyboard reports the end of input; ends the run.
struct InputEnded {};

}  // namespace vexlin
