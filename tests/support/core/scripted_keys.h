#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <ostream>
#include <string_view>

#include "console/seams.h"

namespace vexlin {

// Names the key in test failure messages.
void PrintTo(const Key& key, std::ostream* os);

}  // namespace vexlin

namespace vexlin::test_support {

// A KeySource that plays a list of keys, then reports the end of input.
class ScriptedKeys : public KeySource {
 public:
  Key nextKey() override;

  ScriptedKeys& press(Key key, int times = 1);
  // Each byte as a key that gives that character.
  ScriptedKeys& type(std::string_view text);
  ScriptedKeys& enter();
  // type(text), then Enter.
  ScriptedKeys& line(std::string_view text);

  bool empty() const { return keys_.empty(); }
  // Keys not taken yet.
  std::size_t size() const { return keys_.size(); }

 private:
  std::deque<Key> keys_;
};

inline constexpr Key enterKey{Key::Kind::enter};
inline constexpr Key backspaceKey{Key::Kind::backspace};
inline constexpr Key leftKey{Key::Kind::left};
inline constexpr Key escapeKey{Key::Kind::escape};
inline constexpr Key noCharacterKey{Key::Kind::noCharacter};
constexpr Key characterKey(std::uint8_t code) { return Key{Key::Kind::character, code}; }

}  // namespace vexlin::test_support
