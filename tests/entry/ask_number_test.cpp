/*
 * Checks how askNumber draws its prompt and what a typed line does to the value it is given. The
 * fixture joins scripted keys and a recording display through a real Console; member carries the
 * old value in and the result out. Tests clear the screen, then call ask().
 */
#include "entry/ask_number.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "console/console.h"
#include "support/core/failure_number.h"
#include "support/core/screen_reader.h"
#include "support/core/scripted_keys.h"

namespace vexlin {
namespace {

using test_support::RecordingDisplay;
using test_support::rowText;
using test_support::ScriptedKeys;

constexpr const char* faPrompt = "Enter f(a)  [";
// 19 blanks, so the prompt behind them begins at column 20, where ask() puts it.
const std::string promptColumn(19, ' ');

class AskNumberTest : public testing::Test {
 protected:
  // Asks at row 5, column 20 with the f(a) prompt, typing `typed` then Enter.
  void ask(std::string_view typed) {
    // Queued first, because askNumber reads the line before it returns.
    keys.line(typed);
    askNumber(console, 5, 20, faPrompt, member);
  }

  ScriptedKeys keys;
  RecordingDisplay display;
  // Built from keys and display, so it must stay declared after them.
  Console console{keys, display};
  float member = 0;
};

TEST_F(AskNumberTest, WritesThePiecesOneAfterAnotherAndTypingStartsAtColumn41) {
  console.clearScreen();
  ask("");
  // The screen shown while waiting for Enter: the cursor after "? ".
  EXPECT_EQ(display.last.cursorRow, 5);
  // From column 20, the 13 characters of the prompt, " 0 ", "]", two blanks and "? " take 21
  // columns: 20 + 21 = 41.
  EXPECT_EQ(display.last.cursorColumn, 41);
  EXPECT_TRUE(display.lastCursorVisible);
  EXPECT_EQ(rowText(console.screen(), 5), promptColumn + "Enter f(a)  [ 0 ]  ?");
  EXPECT_EQ(console.screen().cursorRow, 6);
  EXPECT_EQ(console.screen().cursorColumn, 1);
}

TEST_F(AskNumberTest, TypedTextStaysOnTheScreenAfterThePrompt) {
  console.clearScreen();
  ask("20");
  EXPECT_EQ(rowText(console.screen(), 5), promptColumn + "Enter f(a)  [ 0 ]  ? 20");
  EXPECT_EQ(member, 20);
}

TEST_F(AskNumberTest, ANegativeValueIsShownWithoutTheLeadingBlank) {
  console.clearScreen();
  member = -2.5f;
  ask("");
  // The minus sign takes the place of the blank that " 0 " starts with.
  EXPECT_EQ(rowText(console.screen(), 5), promptColumn + "Enter f(a)  [-2.5 ]  ?");
}

struct Entry {
  const char* typed;
  float before;
  float after;
};

void PrintTo(const Entry& e, std::ostream* os) { *os << '"' << e.typed << '"'; }

class AskNumberEntryTest : public AskNumberTest, public testing::WithParamInterface<Entry> {};

TEST_P(AskNumberEntryTest, KeepsTheValueOnlyForAnEmptyEntry) {
  member = GetParam().before;
  console.clearScreen();
  ask(GetParam().typed);
  // Compares bits, so a -0 in place of 0 would fail.
  EXPECT_EQ(std::bit_cast<std::uint32_t>(member), std::bit_cast<std::uint32_t>(GetParam().after))
      << "got " << member;
}

// Blanks alone and a leading comma count as empty and keep the 7. "abc" gives 0, and so does
// 1E-50, which is below the smallest single subnormal, about 1.4E-45.
INSTANTIATE_TEST_SUITE_P(Entries, AskNumberEntryTest,
                         testing::Values(Entry{"", 7, 7}, Entry{"", 0, 0}, Entry{"   ", 7, 7},
                                         Entry{",5", 7, 7}, Entry{"abc", 7, 0},
                                         Entry{"1E-50", 7, 0}));

TEST_F(AskNumberTest, AValueBeyondSinglePrecisionFailsWithOverflowAndKeepsTheOldValue) {
  member = 7;
  console.clearScreen();
  // 1E39 exceeds the largest single, about 3.4E38; member may be written only once the conversion
  // has succeeded.
  EXPECT_EQ(test_support::failureNumberOf([&] { ask("1E39"); }), overflowFailure);
  EXPECT_EQ(member, 7);
}

}  // namespace
}  // namespace vexlin
