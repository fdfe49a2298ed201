/*
 * Checks how quotedForMessage quotes, escapes and shortens text. A table pairs input bytes with
 * the exact result expected, and one test goes through it; a second test covers the limit for
 * multi-byte characters. The helpers build the long inputs and results, so that the limit is
 * written in one place.
 */
#include "base/quoting.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace vexlin {
namespace {

// Has to equal the limit quotedForMessage applies: the table tries exactly 64 characters, which
// stay whole, and 65, which are cut.
constexpr int longest = 64;

std::string repeated(std::string_view text, int times) {
  std::string copies;
  for (int copy = 0; copy < times; ++copy) copies += text;
  return copies;
}

// The text in quotes, and what follows them.
std::string inQuotes(std::string_view text, std::string_view after = "") {
  // `after` stands outside the closing quote, so the dots of a shortened text cannot be taken for
  // part of it.
  std::string quoted = "'";
  quoted.append(text).append("'").append(after);
  return quoted;
}

// `bytes` is a std::string because an input may hold a NUL; that case gives its length, 3, as a C
// string would end at the NUL.
struct QuotingCase {
  const char* name;
  std::string bytes;
  std::string quoted;
};

// An escaped byte counts as one towards the limit, though it prints as four characters: after 20
// plain letters, 44 of the 64 stray bytes are kept. The literal with "2J" is split because the hex
// escape would otherwise take in the 2.
const QuotingCase quotingCases[] = {
    {"plain", "bogus", "'bogus'"},
    {"empty", "", "''"},
    {"blanks kept", " a b ", "' a b '"},
    {"quote and backslash", "it's a\\b", "'it\\'s a\\\\b'"},
    {"escape sequence", "\x1b]0;x\a", "'\\x1b]0;x\\x07'"},
    {"line end and tab", "a\nb\tc\r", "'a\\x0ab\\x09c\\x0d'"},
    {"nul and del", std::string("a\0\x7f", 3), "'a\\x00\\x7f'"},
    {"utf8 kept", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80",
     "'caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80'"},
    {"c1 control",
     "\xc2\x9b"
     "2J",
     "'\\xc2\\x9b2J'"},
    {"no-break space kept", "\xc2\xa0", "'\xc2\xa0'"},
    {"stray bytes", "\x80\xff", "'\\x80\\xff'"},
    {"cut short", "a\xe2\x82", "'a\\xe2\\x82'"},
    {"cut by ascii", "\xe2\x82x", "'\\xe2\\x82x'"},
    {"overlong", "\xc0\xaf\xe0\x80\xaf", "'\\xc0\\xaf\\xe0\\x80\\xaf'"},
    {"surrogate", "\xed\xa0\x80", "'\\xed\\xa0\\x80'"},
    {"beyond unicode", "\xf4\x90\x80\x80", "'\\xf4\\x90\\x80\\x80'"},
    {"longest whole", repeated("a", longest), inQuotes(repeated("a", longest))},
    {"longer shortened", repeated("a", longest + 1), inQuotes(repeated("a", longest), "...")},
    {"long escapes shortened", repeated("\x1b", 100), inQuotes(repeated("\\x1b", longest), "...")},
    {"characters counted, not bytes", repeated("x", 20) + repeated("\xc3", longest) + "...",
     inQuotes(repeated("x", 20) + repeated("\\xc3", longest - 20), "...")},
};

TEST(QuotedForMessage, EscapesWhatCouldActOnTheTerminalAndShortens) {
  // EXPECT_EQ goes on after a failure, so one run reports every failing case by its name.
  for (const QuotingCase& c : quotingCases) {
    EXPECT_EQ(quotedForMessage(c.bytes), c.quoted) << c.name;
  }
}

// The input is 65 characters of three bytes each, 195 bytes; the 64 kept take 192, so a limit
// counted in bytes would fail here.
TEST(QuotedForMessage, CountsAWholeUtf8CharacterAsOne) {
  EXPECT_EQ(quotedForMessage(repeated("\xe2\x82\xac", longest + 1)),
            inQuotes(repeated("\xe2\x82\xac", longest), "..."));
}

}  // namespace
}  // namespace vexlin
