#pragma once

#include <cstdint>
#include <vector>

#include "console/seams.h"

namespace vexlin {

// The fields of a console key event (KEY_EVENT_RECORD) that decide the key,
// kept free of windows.h so that the mapping is tested on every platform.
struct ConsoleKeyEvent {
  bool keyDown = true;
  std::uint16_t repeatCount = 1;
  std::uint16_t virtualKey = 0;
  char16_t character = 0;
  std::uint32_t controlKeyState = 0;
};

// The keys one console key event gives, repeats included. Keys are told by
// their virtual key rather than their character, which differs between
// console hosts (Esc gives 0 under wine, 27 on Windows). A key that types a
// character, AltGr combinations included, gives it through the code page,
// and the control characters that are Enter, Backspace and Esc on a
// terminal stay those keys. Alt combinations, modified Left and keys without
// a character give no character; releases, modifier keys alone and dead keys
// (a character key that has not typed its character yet) give nothing.
std::vector<Key> keysForConsoleEvent(const ConsoleKeyEvent& event);

}  // namespace vexlin
