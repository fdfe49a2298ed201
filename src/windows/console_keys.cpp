#include "windows/console_keys.h"

#include <algorithm>
#include <optional>

#include "terminal/code_page.h"

namespace vexlin {

namespace {

// Virtual key codes and control key states, as winuser.h and wincon.h number them.
constexpr std::uint16_t vkBack = 0x08;
constexpr std::uint16_t vkReturn = 0x0D;
constexpr std::uint16_t vkShift = 0x10;
constexpr std::uint16_t vkControl = 0x11;
constexpr std::uint16_t vkMenu = 0x12;
constexpr std::uint16_t vkCapital = 0x14;
constexpr std::uint16_t vkEscape = 0x1B;
constexpr std::uint16_t vkLeft = 0x25;
constexpr std::uint16_t vkLeftWindows = 0x5B;
constexpr std::uint16_t vkRightWindows = 0x5C;
constexpr std::uint16_t vkNumLock = 0x90;
constexpr std::uint16_t vkScroll = 0x91;
constexpr std::uint16_t vkLeftShift = 0xA0;
constexpr std::uint16_t vkRightMenu = 0xA5;

constexpr std::uint32_t rightAltPressed = 0x01;
constexpr std::uint32_t leftAltPressed = 0x02;
constexpr std::uint32_t rightCtrlPressed = 0x04;
constexpr std::uint32_t leftCtrlPressed = 0x08;
constexpr std::uint32_t shiftPressed = 0x10;

constexpr Key characterKey(std::uint8_t code) { return Key{Key::Kind::character, code}; }
constexpr Key plainKey(Key::Kind kind) { return Key{kind, 0}; }

bool isModifierKey(std::uint16_t key) {
  return key == vkShift || key == vkControl || key == vkMenu || key == vkCapital ||
         key == vkLeftWindows || key == vkRightWindows || key == vkNumLock || key == vkScroll ||
         (key >= vkLeftShift && key <= vkRightMenu);
}

// Letters, digits and the punctuation keys: the keys that type characters,
// and the only ones that can be dead keys.
bool isCharacterKey(std::uint16_t key) {
  return (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z') || (key >= 0xBA && key <= 0xC0) ||
         (key >= 0xDB && key <= 0xDF) || key == 0xE2;
}

std::optional<Key> keyForCharacter(char16_t character) {
  switch (character) {
    case 13:
      return plainKey(Key::Kind::enter);
    case 8:
    case 127:
      return plainKey(Key::Kind::backspace);
    case 27:
      return plainKey(Key::Kind::escape);
    default:
      break;
  }
  if (character < 32) return characterKey(static_cast<std::uint8_t>(character));
  // A character beyond the 16-bit range comes as two events, one per
  // surrogate; only the second stands for it, and none is in the code page.
  if (character >= 0xD800 && character <= 0xDBFF) return std::nullopt;
  const std::optional<std::uint8_t> code = codeForCharacter(character);
  return code ? characterKey(*code) : plainKey(Key::Kind::noCharacter);
}

std::optional<Key> keyForEvent(const ConsoleKeyEvent& event) {
  if (!event.keyDown) {
    // A character typed as Alt and its code on the numeric keypad comes with
    // the release of Alt.
    if (event.virtualKey == vkMenu && event.character != 0) return keyForCharacter(event.character);
    return std::nullopt;
  }
  if (isModifierKey(event.virtualKey)) return std::nullopt;
  const bool alt = (event.controlKeyState & (leftAltPressed | rightAltPressed)) != 0;
  const bool ctrl = (event.controlKeyState & (leftCtrlPressed | rightCtrlPressed)) != 0;
  // Ctrl with Alt is how AltGr reaches a console: it types characters.
  if (alt && !ctrl) return plainKey(Key::Kind::noCharacter);
  switch (event.virtualKey) {
    case vkReturn:
      return plainKey(Key::Kind::enter);
    case vkBack:
      return plainKey(Key::Kind::backspace);
    case vkEscape:
      return plainKey(Key::Kind::escape);
    case vkLeft:
      return plainKey(alt || ctrl || (event.controlKeyState & shiftPressed) != 0
                          ? Key::Kind::noCharacter
                          : Key::Kind::left);
    default:
      break;
  }
  if (event.character != 0) return keyForCharacter(event.character);
  if (isCharacterKey(event.virtualKey)) return std::nullopt;
  return plainKey(Key::Kind::noCharacter);
}

}  // namespace

std::vector<Key> keysForConsoleEvent(const ConsoleKeyEvent& event) {
  const std::optional<Key> key = keyForEvent(event);
  if (!key) return {};
  return std::vector<Key>(std::max<std::uint16_t>(event.repeatCount, 1), *key);
}

}  // namespace vexlin
