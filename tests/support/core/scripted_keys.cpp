/*
 * Queues keys for a program under test: press and type append to the back of one deque and nextKey
 * takes from its front. The appending methods return the object, so calls can be chained.
 */
#include "support/core/scripted_keys.h"

namespace vexlin {

void PrintTo(const Key& key, std::ostream* os) {
  // Indexed by the value of Key::Kind, so the names must keep the order of its enumerators.
  constexpr const char* names[] = {"enter",     "backspace",   "left",      "escape",
                                   "character", "noCharacter", "endOfInput"};
  *os << names[static_cast<int>(key.kind)];
  if (key.kind == Key::Kind::character) *os << " " << int{key.code};
}

}  // namespace vexlin

namespace vexlin::test_support {

Key ScriptedKeys::nextKey() {
  // Nothing is taken here, so further calls keep reporting the end.
  if (keys_.empty()) return Key{Key::Kind::endOfInput};
  Key key = keys_.front();
  keys_.pop_front();
  return key;
}

ScriptedKeys& ScriptedKeys::press(Key key, int times) {
  for (int i = 0; i < times; ++i) keys_.push_back(key);
  return *this;
}

ScriptedKeys& ScriptedKeys::type(std::string_view text) {
  // Byte 0xE9 becomes code 233, even where char is signed.
  for (char c : text) keys_.push_back(characterKey(static_cast<std::uint8_t>(c)));
  return *this;
}

ScriptedKeys& ScriptedKeys::enter() { return press(enterKey); }

ScriptedKeys& ScriptedKeys::line(std::string_view text) { return type(text).enter(); }

}  // namespace vexlin::test_support
