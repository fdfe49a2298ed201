/*
 * Checks how keysForConsoleEvent turns one console key event into keys of the line entry. Each row
 * of the table builds an event with down() or up() and lists the keys expected from it, and the
 * single parameterised test compares the two. The result is a list because one event can stand for
 * several keystrokes or for none.
 */
#include "windows/console_keys.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/core/scripted_keys.h"

namespace vexlin {
namespace {

using test_support::backspaceKey;
using test_support::characterKey;
using test_support::enterKey;
using test_support::escapeKey;
using test_support::leftKey;
using test_support::noCharacterKey;
using Keys = std::vector<Key>;

// Virtual keys and control key states as Windows numbers them.
constexpr std::uint16_t vkBack = 0x08, vkTab = 0x09, vkReturn = 0x0D, vkShift = 0x10,
                        vkControl = 0x11, vkMenu = 0x12, vkCapital = 0x14, vkEscape = 0x1B,
                        vkLeft = 0x25, vkUp = 0x26, vkDelete = 0x2E, vkLeftWindows = 0x5B,
                        vkF1 = 0x70, vkRightMenu = 0xA5, vkOem1 = 0xBA, vkOem7 = 0xDE,
                        vkPacket = 0xE7;
// Bits that are combined with |. AltGr shows up as rightAlt together with leftCtrl, which is why
// rightAlt alone counts as plain alt. The numLockOn and enhanced bits describe the keyboard and
// the key, and must not be taken for held modifiers.
constexpr std::uint32_t rightAlt = 0x01, leftAlt = 0x02, rightCtrl = 0x04, leftCtrl = 0x08,
                        shift = 0x10, numLockOn = 0x20, enhanced = 0x100;

struct Case {
  const char* name;
  ConsoleKeyEvent event;
  // In order, one entry per repeat; empty when the event gives no key, which differs from a
  // noCharacterKey entry.
  Keys keys;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The arguments are ordered for the table, with the usual defaults last, and not as in
// ConsoleKeyEvent, where the repeat count comes second.
ConsoleKeyEvent down(std::uint16_t key, char16_t character, std::uint32_t state = 0,
                     std::uint16_t repeat = 1) {
  return {true, repeat, key, character, state};
}
ConsoleKeyEvent up(std::uint16_t key, char16_t character, std::uint32_t state = 0) {
  return {false, 1, key, character, state};
}

// Neither the virtual key nor the character is enough alone. Ctrl with H carries character 8 and
// must give backspace, while ctrl with backspace carries 127 and is known only by its virtual key,
// as is Esc when its character is 0. A key without a character gives noCharacterKey if it is one
// like F1 or up, but nothing if it is a modifier or a dead key. Of a surrogate pair only the low
// half gives noCharacterKey, so the pair counts once. A release gives a key only when alt comes up
// with a character, as after a keypad code.
const Case cases[] = {
    {"letter", down('A', u'a'), {characterKey('a')}},
    {"shifted letter", down('A', u'A', shift), {characterKey('A')}},
    {"letter with num lock", down('A', u'a', numLockOn), {characterKey('a')}},
    {"release", up('A', u'a'), {}},
    {"repeat", down('7', u'7', 0, 3), {characterKey('7'), characterKey('7'), characterKey('7')}},
    {"repeated backspace", down(vkBack, 8, 0, 2), {backspaceKey, backspaceKey}},
    {"enter", down(vkReturn, 13), {enterKey}},
    {"ctrl enter", down(vkReturn, 10, leftCtrl), {enterKey}},
    {"backspace", down(vkBack, 8), {backspaceKey}},
    {"ctrl backspace", down(vkBack, 127, leftCtrl), {backspaceKey}},
    {"esc as on windows", down(vkEscape, 27), {escapeKey}},
    {"esc as under wine", down(vkEscape, 0), {escapeKey}},
    {"left", down(vkLeft, 0, enhanced), {leftKey}},
    {"left with num lock", down(vkLeft, 0, enhanced | numLockOn), {leftKey}},
    {"ctrl left", down(vkLeft, 0, leftCtrl | enhanced), {noCharacterKey}},
    {"shift left", down(vkLeft, 0, shift | enhanced), {noCharacterKey}},
    {"up", down(vkUp, 0, enhanced), {noCharacterKey}},
    {"delete", down(vkDelete, 0, enhanced), {noCharacterKey}},
    {"f1", down(vkF1, 0), {noCharacterKey}},
    {"tab", down(vkTab, 9), {characterKey(9)}},
    {"ctrl a", down('A', 1, leftCtrl), {characterKey(1)}},
    {"ctrl h is backspace", down('H', 8, rightCtrl), {backspaceKey}},
    {"ctrl m is enter", down('M', 13, leftCtrl), {enterKey}},
    {"ctrl [ is esc", down(0xDB, 27, leftCtrl), {escapeKey}},
    {"alt x", down('X', u'x', leftAlt), {noCharacterKey}},
    {"alt enter", down(vkReturn, 13, leftAlt), {noCharacterKey}},
    {"right alt alone is alt", down('X', u'x', rightAlt), {noCharacterKey}},
    {"altgr at", down('Q', u'@', rightAlt | leftCtrl), {characterKey('@')}},
    {"altgr euro has no code", down('E', u'\u20AC', rightAlt | leftCtrl), {noCharacterKey}},
    {"altgr without a character", down('X', 0, rightAlt | leftCtrl), {}},
    {"e acute by code page", down(0, u'\u00E9'), {characterKey(130)}},
    {"pound sign", down('3', u'\u00A3', shift), {characterKey(156)}},
    {"injected character", down(vkPacket, u'\u00B0'), {characterKey(248)}},
    {"character outside the code page", down(vkOem1, u'\u0142'), {noCharacterKey}},
    {"dead key", down(vkOem7, 0), {}},
    {"composed after a dead key", down('E', u'\u00EA'), {characterKey(136)}},
    {"high surrogate", down(vkPacket, 0xD83D), {}},
    {"low surrogate", down(vkPacket, 0xDE00), {noCharacterKey}},
    {"shift alone", down(vkShift, 0, shift), {}},
    {"ctrl alone", down(vkControl, 0, leftCtrl), {}},
    {"alt alone", down(vkMenu, 0, leftAlt), {}},
    {"right alt alone", down(vkRightMenu, 0, rightAlt | enhanced), {}},
    {"caps lock", down(vkCapital, 0), {}},
    {"windows key", down(vkLeftWindows, 0, enhanced), {}},
    {"alt and keypad code on release", up(vkMenu, u'\u00B0'), {characterKey(248)}},
    {"alt released", up(vkMenu, 0), {}},
};

class ConsoleKeys : public testing::TestWithParam<Case> {};

TEST_P(ConsoleKeys, GiveTheKeysOfTheLineEntry) {
  EXPECT_EQ(keysForConsoleEvent(GetParam().event), GetParam().keys);
}

INSTANTIATE_TEST_SUITE_P(Events, ConsoleKeys, testing::ValuesIn(cases));

}  // namespace
}  // namespace vexlin
