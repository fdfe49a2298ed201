#include "web/browser_keys.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "terminal/key_decoder.h"

namespace vexlin {

namespace {

constexpr Key plainKey(Key::Kind kind) { return Key{kind, 0}; }

std::vector<Key> decodedAsOnAPipe(std::string_view bytes) {
  KeyDecoder decoder(KeyDecoder::Mode::pipe, true);
  std::vector<Key> keys;
  decoder.feed(bytes, 0, keys);
  decoder.finish(keys);
  return keys;
}

bool isOneCharacter(std::string_view key) {
  const auto leads = std::count_if(key.begin(), key.end(), [](char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
  });
  return leads == 1;
}

// F1 to F24 by number, or 0 for any other key.
int functionKeyNumber(std::string_view key) {
  if (key.size() < 2 || key.front() != 'F') return 0;
  int number = 0;
  const auto [end, error] = std::from_chars(key.data() + 1, key.data() + key.size(), number);
  if (error != std::errc{} || end != key.data() + key.size() || number < 1 || number > 24) return 0;
  return number;
}

// Help, find, reload, the address bar, caret browsing, the menu, full
// screen and the developer tools, in one browser or another.
constexpr std::array<int, 8> browserFunctionKeys = {1, 3, 5, 6, 7, 10, 11, 12};

// The editing and navigation keys that give a key without a character.
constexpr std::array<std::string_view, 10> keysWithoutCharacter = {
    "ArrowUp", "ArrowDown", "ArrowRight", "Home",   "End",
    "PageUp",  "PageDown",  "Insert",     "Delete", "Clear"};

}  // namespace

std::optional<Key> keyForBrowserEvent(const BrowserKeyEvent& event) {
  const std::string_view key = event.key;
  if (event.composing || key == "Process") return std::nullopt;
  const bool altGraph = event.altGraph || (event.ctrl && event.alt);
  if (isOneCharacter(key)) {
    if (!altGraph && (event.ctrl || event.meta || event.alt)) return std::nullopt;
    return decodedAsOnAPipe(key).front();
  }
  if (event.ctrl || event.meta || event.alt) return std::nullopt;
  if (key == "Enter") return plainKey(Key::Kind::enter);
  if (key == "Backspace") return plainKey(Key::Kind::backspace);
  if (key == "Escape") return plainKey(Key::Kind::escape);
  if (key == "ArrowLeft") return plainKey(event.shift ? Key::Kind::noCharacter : Key::Kind::left);
  if (key == "Tab") {
    if (event.shift) return std::nullopt;
    return Key{Key::Kind::character, '\t'};
  }
  if (const int number = functionKeyNumber(key)) {
    if (std::find(browserFunctionKeys.begin(), browserFunctionKeys.end(), number) !=
        browserFunctionKeys.end()) {
      return std::nullopt;
    }
    return plainKey(Key::Kind::noCharacter);
  }
  if (std::find(keysWithoutCharacter.begin(), keysWithoutCharacter.end(), key) !=
      keysWithoutCharacter.end()) {
    return plainKey(Key::Kind::noCharacter);
  }
  // Modifiers and locks alone, dead keys, Unidentified (a phone's keyboard),
  // and the keys that the system or the browser acts on (media, volume,
  // the context menu).
  return std::nullopt;
}

std::vector<Key> keysForTextInput(std::string_view inputType, std::string_view text) {
  if (inputType == "insertText" || inputType == "insertReplacementText" ||
      inputType == "insertFromPaste" || inputType == "insertFromDrop" ||
      inputType == "insertCompositionText") {
    return decodedAsOnAPipe(text);
  }
  if (inputType == "insertLineBreak" || inputType == "insertParagraph") {
    return {plainKey(Key::Kind::enter)};
  }
  if (inputType == "deleteContentBackward") return {plainKey(Key::Kind::backspace)};
  return {};
}

}  // namespace vexlin
