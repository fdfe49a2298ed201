/*
 * Checks how the console reads a line of typing, by playing scripted keys and comparing the
 * returned text, the screen cells and the cursor. A watcher stands between the console and the
 * script and copies the display's state whenever a key is asked for, so a test can look at the
 * screen in the middle of an entry as well as after it. Wait number n is the state after n keys
 * have been handled. Each test queues its keys before it starts the entry, because reading takes
 * keys until Enter ends the line.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/run_endings.h"
#include "console/console.h"
#include "numbers/numbers.h"
#include "support/core/screen_layout.h"
#include "support/core/screen_reader.h"
#include "support/core/scripted_keys.h"
#include "support/core/text_equality.h"

namespace vexlin {
namespace {

using test_support::backspaceKey;
using test_support::cursorOf;
using test_support::CursorPlace;
using test_support::noCharacterKey;
using test_support::RecordingDisplay;
using test_support::rowText;
using test_support::ScriptedKeys;
using test_support::textsEqual;
using test_support::yellowOnBlue;

// Holds the colours as well as the blank, so comparing a cell with it also catches a blank written
// in the wrong colours.
constexpr Cell yellowBlank{' ', yellowOnBlue};

// Plays scripted keys and notes, at each key taken, what the display was
// shown last and how often it had been shown by then.
class WatchedKeys : public KeySource {
 public:
  struct Wait {
    int shows;
    bool cursorVisible;
    Screen screen;
  };

  // Both arguments are kept as references and must outlive this object.
  WatchedKeys(ScriptedKeys& keys, const RecordingDisplay& display)
      : keys_(keys), display_(display) {}

  Key nextKey() override {
    // Noted before the key is handed on, so the entry shows the effect of the earlier keys only.
    // The screen is stored by value and later output can't change it.
    waits.push_back({display_.shows, display_.lastCursorVisible, display_.last});
    return keys_.nextKey();
  }

  std::vector<Wait> waits;

 private:
  ScriptedKeys& keys_;
  const RecordingDisplay& display_;
};

class ReadEntryTest : public testing::Test {
 protected:
  void SetUp() override {
    // The yellowOnBlue expectations below rest on these colours, so a test that changes them must
    // expect other cells.
    console.setColours(14, 1);
    console.clearScreen();
  }
  CursorPlace cursorAtWait(std::size_t wait) const {
    // at() throws when fewer keys were taken than the test assumes, which fails the test instead
    // of reading past the end.
    return cursorOf(watched.waits.at(wait).screen);
  }
  Cell cellAtWait(std::size_t wait, int row, int column) const {
    return watched.waits.at(wait).screen.at(row, column);
  }
  Cell cell(int row, int column) const { return console.screen().at(row, column); }
  CursorPlace cursor() const { return cursorOf(console.screen()); }

  // The order of these members matters: watched refers to keys and display, and console to watched
  // and display, so each must be built after what it uses.
  ScriptedKeys keys;
  RecordingDisplay display;
  WatchedKeys watched{keys, display};
  Console console{watched, display};
};

struct EntryStart {
  const char* name;
  int row;
  int column;
  std::string before;  // written first
  std::optional<Text> prompt;
  // Start column plus the length of what precedes the mark: the 27 characters of "Press <ENTER> to
  // start over" from column 10 give 37.
  int markColumn;  // where "? " begins
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type. A failure then names the case.
void PrintTo(const EntryStart& e, std::ostream* os) { *os << e.name; }

class EntryStartTest : public ReadEntryTest, public testing::WithParamInterface<EntryStart> {};

TEST_P(EntryStartTest, ThePromptAndTheMarkComeFirstAndTypingFollows) {
  const EntryStart& e = GetParam();
  console.placeCursor(e.row, e.column);
  console.writeText(e.before);
  keys.line("ab");
  EXPECT_EQ(console.readEntry(e.prompt), "ab");
  // The mark takes two cells, so the first key is awaited two columns after it begins.
  EXPECT_EQ(cursorAtWait(0), (CursorPlace{e.row, e.markColumn + 2}));
  EXPECT_EQ(cell(e.row, e.markColumn), (Cell{'?', yellowOnBlue}));
  EXPECT_EQ(cell(e.row, e.markColumn + 1), yellowBlank);
  EXPECT_EQ(cell(e.row, e.markColumn + 2), (Cell{'a', yellowOnBlue}));
  EXPECT_EQ(cell(e.row, e.markColumn + 3), (Cell{'b', yellowOnBlue}));
  EXPECT_EQ(cursor(), (CursorPlace{e.row + 1, 1}));
}

INSTANTIATE_TEST_SUITE_P(
    Starts, EntryStartTest,
    testing::Values(EntryStart{"prompt", 20, 10, "", "Press <ENTER> to start over", 37},
                    EntryStart{"after text", 20, 1, std::string(40, 't'), std::nullopt, 41},
                    EntryStart{"empty prompt", 3, 5, "", "", 5}));

TEST_F(ReadEntryTest, APromptThatWouldPassColumn80IsNotMovedToTheNextRow) {
  console.placeCursor(5, 70);
  keys.enter();
  console.readEntry("Enter the value now");
  // 69 blanks and 11 characters of the prompt fill the 80 columns. The other 8 and "? " take
  // columns 1 to 10 of row 6, which puts the cursor in column 11.
  EXPECT_EQ(rowText(console.screen(), 5), std::string(69, ' ') + "Enter the v");
  EXPECT_EQ(rowText(console.screen(), 6), "alue now?");
  EXPECT_EQ(cursorAtWait(0), (CursorPlace{6, 11}));
}

TEST_F(ReadEntryTest, ShowsTheDisplayWithTheCursorBeforeEveryKeyAndHidesItAtTheEnd) {
  console.placeCursor(8, 1);
  keys.line("ab");
  console.readEntry();
  ASSERT_EQ(watched.waits.size(), 3u);
  for (std::size_t i = 0; i < watched.waits.size(); ++i) {
    // The keys are a, b and Enter. One show comes before each, so the count at wait i is i + 1.
    EXPECT_EQ(watched.waits[i].shows, static_cast<int>(i) + 1) << "key " << i;
    EXPECT_TRUE(watched.waits[i].cursorVisible) << "key " << i;
    EXPECT_EQ(cursorAtWait(i), (CursorPlace{8, 3 + static_cast<int>(i)}));
  }
  EXPECT_EQ(display.shows, 3);
  // Enter itself brings no further show, so the hidden cursor reaches the display only with this
  // call.
  console.show();
  EXPECT_FALSE(display.lastCursorVisible);
  EXPECT_EQ(display.last, console.screen());
}

struct Typed {
  std::string line;
  std::string item;
};

void PrintTo(const Typed& t, std::ostream* os) { *os << '"' << t.line << '"'; }

class FirstItemTest : public ReadEntryTest, public testing::WithParamInterface<Typed> {};

TEST_P(FirstItemTest, YieldsTheFirstItemAndLeavesTheWholeLineOnTheScreen) {
  keys.line(GetParam().line);
  EXPECT_EQ(console.readEntry(), GetParam().item);
  // Skips the two cells of "? ". Trailing blanks have to be present in the row's text, since lines
  // such as "12  " are compared in full.
  EXPECT_EQ(test_support::screenRowsText(console.screen())[0].substr(2, GetParam().line.size()),
            GetParam().line);
}

// Leading blanks, tabs and line feeds are skipped, but not a carriage return. An unquoted item
// runs to the comma and keeps its trailing blanks, so " 12 , 7" gives "12 ". A quoted item runs to
// the next quote or the end of the line, and may hold commas. A quote inside an unquoted item is
// an ordinary character.
INSTANTIATE_TEST_SUITE_P(Lines, FirstItemTest,
                         testing::Values(Typed{"", ""}, Typed{"   ", ""}, Typed{" \t\n", ""},
                                         Typed{", 5", ""}, Typed{"\"", ""}, Typed{" 12 , 7", "12 "},
                                         Typed{"12, 7", "12"}, Typed{"\"1,5\"", "1,5"},
                                         Typed{"\"1,5", "1,5"}, Typed{"  \"a b\" x", "a b"},
                                         Typed{"\t\n 7", "7"}, Typed{"12  ", "12  "},
                                         Typed{"a\"b,c", "a\"b"}, Typed{"\"\",7", ""},
                                         Typed{"\r12", "\r12"}));

TEST_F(ReadEntryTest, ControlCodesAreStoredAndPutInCellsLikeAnyCharacter) {
  const std::string codes{'\a', '\t', '\n', '\r', '\b', 'x'};
  keys.line("x" + codes);
  EXPECT_EQ(console.readEntry(), "x" + codes);
  EXPECT_EQ(rowText(console.screen(), 1), "? x" + codes);
}

TEST_F(ReadEntryTest, TheLineHoldsAtMost255CharactersAndIgnoresFurtherKeysSilently) {
  keys.type(std::string(255, 'a')).type("Z").press(noCharacterKey).enter();
  EXPECT_EQ(console.readEntry(), std::string(255, 'a'));
  // "? " and 255 characters from row 1 end in column 17 of row 4.
  EXPECT_EQ(rowText(console.screen(), 4), std::string(17, 'a'));
  // The last wait is the one for Enter. The cursor still stands just after the 255th character, so
  // neither ignored key moved it.
  EXPECT_EQ(cursorAtWait(watched.waits.size() - 1), (CursorPlace{4, 18}));
}

TEST_F(ReadEntryTest, AFullLineTakesCharactersAgainOnceOneIsRemoved) {
  // "Z" is dropped, so Backspace removes the 255th "a" and "Y" takes its place in column 17 of row
  // 4.
  keys.type(std::string(255, 'a')).type("Z").press(backspaceKey).type("Y").enter();
  EXPECT_EQ(console.readEntry(), std::string(254, 'a') + "Y");
  EXPECT_EQ(rowText(console.screen(), 4), std::string(16, 'a') + "Y");
}

class EmptyLineKeyTest : public ReadEntryTest, public testing::WithParamInterface<Key> {};

TEST_P(EmptyLineKeyTest, DoesNothingOnAnEmptyLine) {
  console.placeCursor(6, 1);
  keys.press(GetParam()).enter();
  EXPECT_EQ(console.readEntry(), "");
  // Wait 0 is before the key under test and wait 1 after it.
  EXPECT_EQ(watched.waits.at(1).screen, watched.waits.at(0).screen);
}

INSTANTIATE_TEST_SUITE_P(Keys, EmptyLineKeyTest,
                         testing::Values(test_support::backspaceKey, test_support::leftKey,
                                         test_support::escapeKey));

class RemovingKeyTest : public ReadEntryTest, public testing::WithParamInterface<Key> {};

TEST_P(RemovingKeyTest, RemovesTheLastCharacterAndBlanksItsCell) {
  console.placeCursor(6, 1);
  console.setColours(2, 0);  // the blank is written in the colours in force
  keys.type("abc").press(GetParam()).enter();
  EXPECT_EQ(console.readEntry(), "ab");
  // Four keys are handled by wait 4. "abc" filled columns 3 to 5, and the cursor is back on the
  // cell of "c".
  EXPECT_EQ(cursorAtWait(4), (CursorPlace{6, 5}));
  EXPECT_EQ(cellAtWait(4, 6, 5), (Cell{' ', {2, 0, false}}));
  EXPECT_EQ(rowText(console.screen(), 6), "? ab");
}

INSTANTIATE_TEST_SUITE_P(Keys, RemovingKeyTest,
                         testing::Values(test_support::backspaceKey, test_support::leftKey));

TEST_F(ReadEntryTest, EscapeBlanksEveryTypedCellAndReturnsTheCursorToTheFirst) {
  console.placeCursor(9, 30);
  keys.type("123").press(test_support::escapeKey).type("4").enter();
  EXPECT_EQ(console.readEntry(), "4");
  EXPECT_EQ(cursorAtWait(4), (CursorPlace{9, 32}));
  // The mark stands in columns 30 and 31, so "123" filled 32 to 34.
  for (int column = 32; column <= 34; ++column) EXPECT_EQ(cellAtWait(4, 9, column), yellowBlank);
  EXPECT_EQ(rowText(console.screen(), 9), std::string(29, ' ') + "? 4");
}

TEST_F(ReadEntryTest, BackspaceFromColumn1GoesToColumn80OfTheRowAbove) {
  console.placeCursor(5, 75);
  // "? " takes columns 75 and 76 and "abcd" 77 to 80, so "e" lands in column 1 of row 6. The first
  // Backspace stops on that cell; only the second crosses to the row above.
  keys.type("abcde").press(backspaceKey, 2).enter();
  EXPECT_EQ(console.readEntry(), "abc");
  EXPECT_EQ(cursorAtWait(5), (CursorPlace{6, 2}));
  EXPECT_EQ(cursorAtWait(6), (CursorPlace{6, 1}));
  EXPECT_EQ(cursorAtWait(7), (CursorPlace{5, 80}));
  EXPECT_EQ(cellAtWait(7, 5, 80), yellowBlank);
  EXPECT_EQ(rowText(console.screen(), 5), std::string(74, ' ') + "? abc");
}

// Typing into column 80 of row 24 leaves the cursor pending like any output.
// Backspace then blanks that last cell and the cursor returns to it, without
// a scroll; the next character goes back into it.
TEST_F(ReadEntryTest, BackspaceOnAPendingCursorBlanksTheLastCellOfRow24WithoutScrolling) {
  console.placeCursor(23, 1);
  // A marker: an early scroll would carry this text up to row 22.
  console.writeText("row 23");
  console.placeCursor(24, 75);
  keys.type("abcd").press(backspaceKey).type("x").enter();
  EXPECT_EQ(console.readEntry(), "abcx");
  EXPECT_EQ(cursorAtWait(4), (CursorPlace{24, 80, true}));
  EXPECT_EQ(cursorAtWait(5), (CursorPlace{24, 80}));
  EXPECT_EQ(cellAtWait(5, 24, 80), yellowBlank);
  EXPECT_EQ(rowText(watched.waits.at(5).screen, 23), "row 23");
  EXPECT_EQ(cursorAtWait(6), (CursorPlace{24, 80, true}));
  // Enter on the pending cursor moves the text up two rows, from 24 to 22.
  EXPECT_EQ(rowText(console.screen(), 22), std::string(74, ' ') + "? abcx");
}

TEST_F(ReadEntryTest, TypingPastRow24ScrollsAndBackspaceFollowsTheTextUp) {
  console.placeCursor(24, 75);
  keys.type("abcdyz").press(backspaceKey, 3).enter();
  EXPECT_EQ(console.readEntry(), "abc");
  // "y" scrolled the screen: "? abcd" now stands on row 23.
  EXPECT_EQ(rowText(watched.waits.at(6).screen, 23), std::string(74, ' ') + "? abcd");
  EXPECT_EQ(rowText(watched.waits.at(6).screen, 24), "yz");
  // Six characters and two Backspaces precede wait 8, so "z" and "y" are gone. The third removes
  // "d", which the scroll had carried to row 23.
  EXPECT_EQ(cursorAtWait(8), (CursorPlace{24, 1}));
  EXPECT_EQ(cursorAtWait(9), (CursorPlace{23, 80}));
  EXPECT_EQ(rowText(console.screen(), 23), std::string(74, ' ') + "? abc");
  EXPECT_EQ(rowText(console.screen(), 24), "");
  EXPECT_EQ(cursor(), (CursorPlace{24, 1}));
}

TEST_F(ReadEntryTest, AKeyThatGivesNoCharacterAddsCode0ShownAsABlankCell) {
  keys.press(noCharacterKey).enter();
  const Text entry = console.readEntry();
  // Built from a count and a character, because a literal would end at the code 0 and give an
  // empty text.
  EXPECT_EQ(entry, Text(1, '\0'));
  EXPECT_FALSE(textsEqual(entry, ""));
  EXPECT_EQ(numericValue(entry), 0);
  EXPECT_EQ(cell(1, 3), (Cell{0, yellowOnBlue}));
}

TEST_F(ReadEntryTest, KeysTypedAheadAreTakenByTheNextEntriesInOrder) {
  keys.line("1").line("2");
  EXPECT_EQ(console.readEntry(), "1");
  // The first entry must stop at its own Enter and leave "2" in the script for this call.
  EXPECT_EQ(console.readEntry(), "2");
  EXPECT_TRUE(keys.empty());
  EXPECT_EQ(rowText(console.screen(), 1), "? 1");
  EXPECT_EQ(rowText(console.screen(), 2), "? 2");
}

TEST_F(ReadEntryTest, TheEndOfInputEndsTheEntry) {
  // No Enter follows, so the script runs out in mid-entry, and the exception leaves readEntry
  // without the "12" being returned.
  keys.type("12");
  EXPECT_THROW(console.readEntry(), InputEnded);
}

}  // namespace
}  // namespace vexlin
