#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "console/seams.h"

namespace vexlin {

// The fields of a browser's keydown event that decide the key, kept free
// of the browser so that the mapping is tested natively.
struct BrowserKeyEvent {
  std::string_view key;  // KeyboardEvent.key: one character, or a key's name
  bool ctrl = false;
  bool alt = false;
  bool meta = false;
  bool shift = false;
  bool altGraph = false;   // getModifierState("AltGraph")
  bool composing = false;  // an input method is composing (isComposing)
};

// The key a keydown gives the program, or none when the keydown is not the
// program's: its default action then goes ahead. Enter, Backspace, Esc and
// the unmodified Left arrow are those keys, Tab types code 9, a key that
// types a character gives it through the code page (a character outside it
// gives no character), and the other editing, navigation and function keys
// give no character. The browser keeps its own: anything with Ctrl, Meta or
// Alt (AltGr, which may come as Ctrl with Alt, types characters), the
// function keys that browsers bind (F1, F3, F5, F6, F7, F10, F11, F12),
// and Shift-Tab, which moves the focus off the screen. Modifier keys alone,
// dead keys and whatever an input method or a phone's keyboard handles give
// nothing here: what they type arrives as text input.
std::optional<Key> keyForBrowserEvent(const BrowserKeyEvent& event);

// The keys a text field's input gives, by its inputType (Input Events):
// inserted, pasted, dropped or composed text as its UTF-8 bytes would come
// through a pipe (CR, LF or CR LF one Enter; the same decoder), a line break
// Enter, deleting backwards Backspace, and any other edit nothing.
std::vector<Key> keysForTextInput(std::string_view inputType, std::string_view text);

}  // namespace vexlin
