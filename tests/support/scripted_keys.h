#pragma once

#include <deque>
#include <string_view>

#include "console/key.h"

namespace vexlin::testing {

// A KeySource that plays a list of keys, then reports the end of input.
class ScriptedKeys : public KeySource {
 public:
  Key nextKey() override;

  ScriptedKeys& press(Key key);
  // Each byte as a key that gives that character.
  ScriptedKeys& type(std::string_view text);
  ScriptedKeys& enter();
  // type(text), then Enter.
  ScriptedKeys& line(std::string_view text);

  bool empty() const { return keys_.empty(); }

 private:
  std::deque<Key> keys_;
};

inline constexpr Key enterKey{Key::Kind::enter};
inline constexpr Key backspaceKey{Key::Kind::backspace};
inline constexpr Key leftKey{Key::Kind::left};
inline constexpr Key escapeKey{Key::Kind::escape};
inline constexpr Key noCharacterKey{Key::Kind::noCharacter};

}  // namespace vexlin::testing
