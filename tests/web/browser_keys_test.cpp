/*
 * Checks how browser input becomes keys of the line entry, with two tables that each drive one
 * parameterised test. The first passes single keydown events to keyForBrowserEvent and expects a
 * key, or nullopt where the event is left alone. The second passes the type and text of an input
 * event to keysForTextInput and expects a list of keys, which may be empty. In both, a character
 * that the code page lacks gives noCharacterKey instead of vanishing.
 */
#include "web/browser_keys.h"

#include <gtest/gtest.h>

#include <optional>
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

// Modifier sets, as a keydown event carries them.
struct Held {
  bool ctrl = false, alt = false, meta = false, shift = false, altGraph = false;
};
// AltGr comes in two forms, as ctrl with alt or as a modifier of its own, and '@' must get through
// under either. Ctrl or alt alone leaves the event to the browser.
constexpr Held none{}, ctrl{.ctrl = true}, alt{.alt = true}, meta{.meta = true},
    shift{.shift = true}, ctrlAlt{.ctrl = true, .alt = true}, altGraph{.altGraph = true};

struct KeyCase {
  const char* name;
  const char* key;
  Held held;
  std::optional<Key> expected;  // none: the browser's, or the text field's
  // During composition even Enter and a plain letter give nullopt; composed text goes through
  // keysForTextInput instead, as the insertCompositionText row shows.
  bool composing = false;
};
// GoogleTest finds this overload through the namespace of KeyCase and prints the row's name
// instead of its raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

// A single character is looked up in the code page: U+00E9 becomes 130, U+00A3 becomes 156, and
// U+20AC, which has no code, becomes noCharacterKey. Named keys split three ways: some, such as
// Enter, give a key of their own, others, such as Home or F2, give noCharacterKey, and F5 or Shift
// with Tab give nullopt. Shift leaves Enter as it is but turns ArrowLeft into noCharacterKey.
const KeyCase keyCases[] = {
    {"letter", "a", none, characterKey('a')},
    {"shifted letter", "A", shift, characterKey('A')},
    {"digit", "7", none, characterKey('7')},
    {"space", " ", none, characterKey(' ')},
    {"double quote", "\"", shift, characterKey('"')},
    {"e acute by code page", "\u00E9", none, characterKey(130)},
    {"pound sign", "\u00A3", shift, characterKey(156)},
    {"micro sign", "\u00B5", none, characterKey(230)},
    {"euro has no code", "\u20AC", none, noCharacterKey},
    {"emoji has no code", "\U0001F600", none, noCharacterKey},
    {"enter", "Enter", none, enterKey},
    {"shift enter", "Enter", shift, enterKey},
    {"backspace", "Backspace", none, backspaceKey},
    {"escape", "Escape", none, escapeKey},
    {"left", "ArrowLeft", none, leftKey},
    {"shift left", "ArrowLeft", shift, noCharacterKey},
    {"tab", "Tab", none, characterKey(9)},
    {"shift tab leaves the screen", "Tab", shift, std::nullopt},
    {"up", "ArrowUp", none, noCharacterKey},
    {"right", "ArrowRight", none, noCharacterKey},
    {"down", "ArrowDown", none, noCharacterKey},
    {"home", "Home", none, noCharacterKey},
    {"end", "End", none, noCharacterKey},
    {"page up", "PageUp", none, noCharacterKey},
    {"insert", "Insert", none, noCharacterKey},
    {"delete", "Delete", none, noCharacterKey},
    {"f2", "F2", none, noCharacterKey},
    {"f9", "F9", none, noCharacterKey},
    {"f13", "F13", none, noCharacterKey},
    {"f1 help", "F1", none, std::nullopt},
    {"f5 reload", "F5", none, std::nullopt},
    {"f11 full screen", "F11", none, std::nullopt},
    {"f12 developer tools", "F12", none, std::nullopt},
    {"f25 is no function key", "F25", none, std::nullopt},
    {"ctrl c copies", "c", ctrl, std::nullopt},
    {"ctrl v pastes", "v", ctrl, std::nullopt},
    {"meta c copies", "c", meta, std::nullopt},
    {"ctrl r reloads", "r", ctrl, std::nullopt},
    {"ctrl enter", "Enter", ctrl, std::nullopt},
    {"ctrl backspace", "Backspace", ctrl, std::nullopt},
    {"alt letter is the browser's menu", "f", alt, std::nullopt},
    {"alt left goes back", "ArrowLeft", alt, std::nullopt},
    {"altgr at", "@", altGraph, characterKey('@')},
    {"altgr as ctrl alt", "@", ctrlAlt, characterKey('@')},
    {"altgr euro", "\u20AC", ctrlAlt, noCharacterKey},
    {"shift alone", "Shift", shift, std::nullopt},
    {"control alone", "Control", ctrl, std::nullopt},
    {"altgraph alone", "AltGraph", altGraph, std::nullopt},
    {"caps lock", "CapsLock", none, std::nullopt},
    {"dead key", "Dead", none, std::nullopt},
    {"phone keyboard", "Unidentified", none, std::nullopt},
    {"input method", "Process", none, std::nullopt},
    {"enter while composing", "Enter", none, std::nullopt, true},
    {"letter while composing", "a", none, std::nullopt, true},
    {"context menu", "ContextMenu", none, std::nullopt},
    {"volume", "AudioVolumeUp", none, std::nullopt},
};

class BrowserKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(BrowserKeys, GiveTheKeysOfTheLineEntryOrLeaveTheEventAlone) {
  const KeyCase& c = GetParam();
  // Filled by position: the modifiers are all bool, so two swapped ones would still compile and
  // test the wrong case.
  const BrowserKeyEvent event{c.key,        c.held.ctrl,     c.held.alt, c.held.meta,
                              c.held.shift, c.held.altGraph, c.composing};
  EXPECT_EQ(keyForBrowserEvent(event), c.expected);
}

// Each row becomes a test numbered by its place in the table, so a row inserted in the middle
// renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Events, BrowserKeys, testing::ValuesIn(keyCases));

struct TextCase {
  const char* name;
  const char* inputType;
  std::string_view text;
  std::vector<Key> expected;
};
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

// Text is translated character by character, except that \r\n is one line end: "1\r\n2\n" has five
// characters but gives four keys. Line breaks and backward deletion come with empty text, so there
// the input type alone decides.
const TextCase textCases[] = {
    {"typed character", "insertText", "5", {characterKey('5')}},
    {"phone keyboard word",
     "insertText",
     "1.5",
     {characterKey('1'), characterKey('.'), characterKey('5')}},
    {"pasted number",
     "insertFromPaste",
     "-12.5E3",
     {characterKey('-'), characterKey('1'), characterKey('2'), characterKey('.'), characterKey('5'),
      characterKey('E'), characterKey('3')}},
    {"pasted lines are entries",
     "insertFromPaste",
     "1\r\n2\n",
     {characterKey('1'), enterKey, characterKey('2'), enterKey}},
    {"pasted tab", "insertFromPaste", "\t", {characterKey(9)}},
    {"dropped text", "insertFromDrop", "7", {characterKey('7')}},
    {"composed by an input method",
     "insertCompositionText",
     "\u00B5m",
     {characterKey(230), characterKey('m')}},
    {"autocorrected", "insertReplacementText", "x", {characterKey('x')}},
    {"character outside the code page", "insertText", "\u20AC", {noCharacterKey}},
    {"line break", "insertLineBreak", "", {enterKey}},
    {"paragraph", "insertParagraph", "", {enterKey}},
    {"delete backwards", "deleteContentBackward", "", {backspaceKey}},
    {"delete forwards", "deleteContentForward", "", {}},
    {"delete a word", "deleteWordBackward", "", {}},
    {"undo", "historyUndo", "", {}},
    {"nothing inserted", "insertText", "", {}},
};

class TextInput : public testing::TestWithParam<TextCase> {};

TEST_P(TextInput, GivesTheKeysOfItsText) {
  EXPECT_EQ(keysForTextInput(GetParam().inputType, GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Inputs, TextInput, testing::ValuesIn(textCases));

}  // namespace
}  // namespace vexlin
