/*
 * Feeds byte strings to the key decoder and compares the keys that come out. One table runs each
 * case twice, in one feed and byte by byte, to show that the split between reads does not matter;
 * a second one scripts the clock. In terminal mode waiting bytes have a deadline, which a tick or
 * a later feed acts on. On a pipe there is none, and they wait for more bytes or for finish.
 */
#include "terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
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
using Mode = KeyDecoder::Mode;
using Keys = std::vector<Key>;

constexpr Key ch(char c) { return characterKey(static_cast<std::uint8_t>(c)); }
// Stands for input that was recognised as a key but has no character here; the three bytes of the
// up arrow, for example, give one of these.
constexpr Key none = noCharacterKey;

struct Case {
  const char* name;
  // Decides what an esc before another key means: \x1bx is one key without a character on a
  // terminal, but esc and x on a pipe.
  Mode mode;
  // When false, a byte above 127 is a code of its own: \xe9 gives code 0xE9 instead of starting a
  // UTF-8 character.
  bool utf8;
  // A std::string with its length, since the controls case ends in a zero byte that a C string
  // would lose.
  std::string bytes;
  Keys keys;           // from feeding the bytes
  // Keys held back until the input ends: a lone esc gives nothing when fed and the escape key
  // here.
  Keys atFinish = {};  // from finish() after them
};

// Too long to be taken as an arrow, though it ends in D like one. It must still be swallowed up to
// that D as one key, so that no digit shows up as typed text.
const std::string longCsi = "\x1b[" + std::string(40, '1') + "D";

// An X10 mouse report carries three raw bytes after \x1b[M, so in "a\x1b[M !!b" the blank and both
// exclamation marks vanish and a and b remain. Mouse reports and finished strings such as OSC give
// no key at all. A UTF-8 character cut short gives one key without a character, and the byte that
// cut it is decoded afresh. Some literals are split in two because a hex escape takes every hex
// digit that follows: \xe0b would be one number.
const Case cases[] = {
    {"printable", Mode::terminal, true, "a Z~", {ch('a'), ch(' '), ch('Z'), ch('~')}},
    {"enter", Mode::terminal, true, "\r", {enterKey}},
    {"del and bs", Mode::terminal, true, "\x7f\b", {backspaceKey, backspaceKey}},
    {"csi left", Mode::terminal, true, "\x1b[D", {leftKey}},
    {"ss3 left", Mode::terminal, true, "\x1bOD", {leftKey}},
    {"csi 1 left", Mode::terminal, true, "\x1b[1D", {leftKey}},
    {"ctrl left", Mode::terminal, true, "\x1b[1;5D", {none}},
    {"up", Mode::terminal, true, "\x1b[A", {none}},
    {"shift up", Mode::terminal, true, "\x1b[1;2A", {none}},
    {"f5", Mode::terminal, true, "\x1b[15~", {none}},
    {"f1", Mode::terminal, true, "\x1bOP", {none}},
    {"home delete", Mode::terminal, true, "\x1b[H\x1b[3~", {none, none}},
    {"paste markers", Mode::terminal, true, "\x1b[200~x\x1b[201~", {ch('x')}},
    {"x10 mouse", Mode::terminal, true, "a\x1b[M !!b", {ch('a'), ch('b')}},
    {"x10 mouse far out",
     Mode::terminal,
     true,
     "\x1b[M\x23\xff\xe0"
     "b",
     {ch('b')}},
    {"sgr mouse", Mode::terminal, true, "\x1b[<0;12;5M\x1b[<0;12;5mb", {ch('b')}},
    {"sgr mouse wheel", Mode::terminal, true, "\x1b[<65;200;100Mb", {ch('b')}},
    {"urxvt mouse", Mode::terminal, true, "a\x1b[32;10;5Mb", {ch('a'), ch('b')}},
    {"urxvt mouse release far out", Mode::terminal, true, "\x1b[35;1000;300Mb", {ch('b')}},
    {"csi m of fewer numbers", Mode::terminal, true, "\x1b[32;10M\x1b[M", {none}, {}},
    {"osc up to bel", Mode::terminal, true, "\x1b]11;rgb:0000/0000/0000\ab", {ch('b')}},
    {"osc up to st", Mode::terminal, true, "\x1b]10;rgb:ffff/ffff/ffff\x1b\\b", {ch('b')}},
    {"dcs", Mode::terminal, true, "\x1bP1$r0m\x1b\\b", {ch('b')}},
    {"apc", Mode::terminal, true, "\x1b_G;OK\x1b\\b", {ch('b')}},
    {"pm", Mode::terminal, true, "\x1b^private\ab", {ch('b')}},
    {"sos", Mode::terminal, true, "\x1bXstring\x1b\\b", {ch('b')}},
    {"string of any bytes", Mode::terminal, true, "\x1b]\r\x7f\xc3\x01\ab", {ch('b')}},
    {"string cut short by esc", Mode::terminal, true, "\x1b]abc\x1b[D", {leftKey}},
    {"pending string", Mode::terminal, true, "\x1bPabc", {}, {}},
    {"alt bracket", Mode::terminal, true, "\x1b]", {}, {none}},
    {"linux f1", Mode::terminal, true, "a\x1b[[Ab", {ch('a'), none, ch('b')}},
    {"linux f5", Mode::terminal, true, "\x1b[[E", {none}},
    {"linux f key cut", Mode::terminal, true, "\x1b[[\r", {none, enterKey}},
    {"alt x", Mode::terminal, true, "\x1bx", {none}},
    {"alt enter", Mode::terminal, true, "\x1b\r", {none}},
    {"alt e acute", Mode::terminal, true, "\x1b\xc3\xa9", {none}},
    {"alt left", Mode::terminal, true, "\x1b\x1b[D", {none}},
    {"alt up", Mode::terminal, true, "\x1b\x1b[A", {none}},
    {"alt f1", Mode::terminal, true, "\x1b\x1bOP", {none}},
    {"alt f5", Mode::terminal, true, "\x1b\x1b[15~", {none}},
    {"esc then alt x", Mode::terminal, true, "\x1b\x1bx", {escapeKey, none}},
    {"esc esc", Mode::terminal, true, "\x1b\x1b", {}, {escapeKey, escapeKey}},
    {"esc esc esc", Mode::terminal, true, "\x1b\x1b\x1b", {escapeKey}, {escapeKey, escapeKey}},
    {"controls",
     Mode::terminal,
     true,
     std::string("\t\x0b\x01\0", 4),
     {ch('\t'), ch('\x0b'), ch('\x01'), ch('\0')}},
    {"mixed", Mode::terminal, true, "ab\x1b[Dc", {ch('a'), ch('b'), leftKey, ch('c')}},
    {"e acute", Mode::terminal, true, "\xc3\xa9", {characterKey(130)}},
    {"pound", Mode::terminal, true, "\xc2\xa3", {characterKey(156)}},
    {"smiley", Mode::terminal, true, "\xe2\x98\xba", {characterKey(1)}},
    {"block", Mode::terminal, true, "\xe2\x96\x88", {characterKey(219)}},
    {"no-break space", Mode::terminal, true, "\xc2\xa0", {characterKey(255)}},
    {"euro", Mode::terminal, true, "\xe2\x82\xac", {none}},
    {"emoji", Mode::terminal, true, "\xf0\x9f\x98\x80", {none}},
    {"stray continuations",
     Mode::terminal,
     true,
     "\x80\xbf"
     "a",
     {none, none, ch('a')}},
    {"truncated",
     Mode::terminal,
     true,
     "\xc3"
     "a",
     {none, ch('a')}},
    {"truncated by esc", Mode::terminal, true, "\xe2\x98\x1b[D", {none, leftKey}},
    {"overlong two", Mode::terminal, true, "\xc0\xaf", {none}},
    {"overlong three", Mode::terminal, true, "\xe0\x80\x80", {none}},
    {"surrogate", Mode::terminal, true, "\xed\xa0\x80", {none}},
    {"beyond unicode", Mode::terminal, true, "\xf4\x90\x80\x80", {none}},
    {"invalid leads", Mode::terminal, true, "\xf8\xff", {none, none}},
    {"overlong csi", Mode::terminal, true, longCsi + "a", {none, ch('a')}},
    {"cut csi", Mode::terminal, true, "\x1b[1\rx", {none, enterKey, ch('x')}},
    {"lf in terminal", Mode::terminal, true, "\n", {enterKey}},
    {"typed ahead", Mode::terminal, true, "\n\n", {enterKey, enterKey}},
    {"cr lf in terminal", Mode::terminal, true, "\r\n", {enterKey, enterKey}},
    {"8-bit codes",
     Mode::terminal,
     false,
     "\xe9\x80\xff",
     {characterKey(0xE9), characterKey(0x80), characterKey(0xFF)}},
    {"pending esc", Mode::terminal, true, "\x1b", {}, {escapeKey}},
    {"pending csi", Mode::terminal, true, "\x1b[1;", {}, {none}},
    {"pending utf8", Mode::terminal, true, "\xe2\x98", {}, {none}},
    {"pipe cr lf", Mode::pipe, true, "\r\n", {enterKey}},
    {"pipe lf", Mode::pipe, true, "\n", {enterKey}},
    {"pipe cr cr", Mode::pipe, true, "\r\r", {enterKey, enterKey}},
    {"pipe lf lf", Mode::pipe, true, "\n\n", {enterKey, enterKey}},
    {"pipe cr lf lf", Mode::pipe, true, "\r\n\n", {enterKey, enterKey}},
    {"pipe cr x lf", Mode::pipe, true, "\rx\n", {enterKey, ch('x'), enterKey}},
    {"pipe esc x", Mode::pipe, true, "\x1bx", {escapeKey, ch('x')}},
    {"pipe esc enter", Mode::pipe, true, "\x1b\r\n", {escapeKey, enterKey}},
    {"pipe left", Mode::pipe, true, "\x1b[D", {leftKey}},
    {"pipe esc esc", Mode::pipe, true, "\x1b\x1b", {escapeKey}, {escapeKey}},
    {"pipe pending csi", Mode::pipe, true, "\x1b[", {}, {none}},
    {"pipe esc esc up", Mode::pipe, true, "\x1b\x1b[A", {escapeKey, none}},
    {"pipe no strings", Mode::pipe, true, "\x1b]a\a", {escapeKey, ch(']'), ch('a'), ch('\a')}},
    {"pipe paste markers", Mode::pipe, true, "\x1b[200~x\x1b[201~", {ch('x')}},
    {"pipe x10 mouse", Mode::pipe, true, "\x1b[M !!b", {ch('b')}},
    {"pipe urxvt mouse", Mode::pipe, true, "\x1b[32;10;5Mb", {ch('b')}},
    {"pipe linux f1", Mode::pipe, true, "\x1b[[A", {none}},
};

class KeyDecoderCase : public testing::TestWithParam<Case> {};

TEST_P(KeyDecoderCase, DecodesTheBytesInOneFeed) {
  const Case& c = GetParam();
  KeyDecoder decoder(c.mode, c.utf8);
  Keys keys;
  decoder.feed(c.bytes, 0, keys);
  EXPECT_EQ(keys, c.keys);
  // feed and finish append to the vector; clearing it keeps the keys from finish apart.
  keys.clear();
  decoder.finish(keys);
  EXPECT_EQ(keys, c.atFinish);
  EXPECT_FALSE(decoder.pending());
}

// Bytes split across reads that come within the timeout decode the same.
TEST_P(KeyDecoderCase, DecodesTheSameBytesFedOneAtATime) {
  const Case& c = GetParam();
  KeyDecoder decoder(c.mode, c.utf8);
  Keys keys;
  for (std::size_t i = 0; i < c.bytes.size(); ++i) {
    // The clock only swings between 0 and 1, far below the 100 ms default, so an esc at the end of
    // one read still joins the bytes of the next.
    decoder.feed(c.bytes.substr(i, 1), static_cast<std::int64_t>(i % 2), keys);
  }
  EXPECT_EQ(keys, c.keys);
  keys.clear();
  decoder.finish(keys);
  EXPECT_EQ(keys, c.atFinish);
}

// GoogleTest takes only letters, digits and underscores in these names, so "alt x" runs as alt_x.
// Two cases whose names differ only in punctuation would collide.
INSTANTIATE_TEST_SUITE_P(Bytes, KeyDecoderCase, testing::ValuesIn(cases), [](const auto& info) {
  std::string name = info.param.name;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
});

// One step of a timed script: bytes fed at a time, or a tick when empty,
// with the keys that step gives.
struct Step {
  std::string bytes;
  // A point on the decoder's clock in milliseconds, not a wait since the step before.
  std::int64_t at;
  Keys keys;
  std::optional<std::int64_t> deadlineAfter;
};

struct TimedCase {
  const char* name;
  // Run in order on one decoder, so each step starts from what the last one left pending.
  std::vector<Step> steps;
  std::int64_t escTimeoutMs = KeyDecoder::defaultEscTimeoutMs;
};

constexpr std::int64_t longest = KeyDecoder::maxEscTimeoutMs;
// Adding a timeout to a time near this would overflow, so the cases expect the deadline to stop at
// it.
constexpr std::int64_t endOfClock = std::numeric_limits<std::int64_t>::max();

// A deadline is the time of the latest bytes plus the timeout: esc at 100 waits until 200, and a
// bracket at 190 moves that to 290. The deadline itself counts as late, so a tick at 199 changes
// nothing and one at 200 gives the escape key. Likewise an x at 199 makes an alt combination, but
// at 200 it follows the expired esc as a second key. Timeouts out of range are brought to its
// ends, 0 and longest.
const TimedCase timedCases[] = {
    {"lone esc stands after the timeout",
     {{"\x1b", 100, {}, 200}, {"", 199, {}, 200}, {"", 200, {escapeKey}, std::nullopt}}},
    {"a sequence whose bytes keep coming is one key",
     {{"\x1b", 100, {}, 200}, {"[", 190, {}, 290}, {"D", 280, {leftKey}, std::nullopt}}},
    {"a byte within the timeout makes an alt combination",
     {{"\x1b", 100, {}, 200}, {"x", 199, {none}, std::nullopt}}},
    {"a byte after the timeout follows an esc",
     {{"\x1b", 100, {}, 200}, {"x", 200, {escapeKey, ch('x')}, std::nullopt}}},
    {"esc pressed twice is two escs",
     {{"\x1b\x1b", 0, {}, 100}, {"", 100, {escapeKey, escapeKey}, std::nullopt}}},
    {"a stalled sequence gives no character",
     {{"\x1b[1", 0, {}, 100},
      {"", 100, {none}, std::nullopt},
      {"~", 101, {ch('~')}, std::nullopt}}},
    {"a stalled utf8 character gives no character",
     {{"\xe2\x98", 0, {}, 100},
      {"", 105, {none}, std::nullopt},
      {"\xba", 110, {none}, std::nullopt}}},
    {"a stalled report gives nothing",
     {{"\x1b]11;rgb:00", 0, {}, 100},
      {"", 100, {}, std::nullopt},
      {"a", 101, {ch('a')}, std::nullopt}}},
    {"a stalled mouse report gives nothing",
     {{"\x1b[M !", 0, {}, 100}, {"", 100, {}, std::nullopt}, {"a", 101, {ch('a')}, std::nullopt}}},
    {"nothing pending has no deadline", {{"abc", 0, {ch('a'), ch('b'), ch('c')}, std::nullopt}}},
    {"the largest timeout is the longest one",
     {{"\x1b", 100, {}, 100 + longest},
      {"", 99 + longest, {}, 100 + longest},
      {"", 100 + longest, {escapeKey}, std::nullopt}},
     std::numeric_limits<std::int64_t>::max()},
    {"the smallest timeout is none",
     {{"\x1b", 100, {}, 100}, {"", 100, {escapeKey}, std::nullopt}},
     std::numeric_limits<std::int64_t>::min()},
    {"a clock near its end keeps the deadline at its end",
     {{"\x1b", endOfClock - 10, {}, endOfClock},
      {"", endOfClock - 1, {}, endOfClock},
      {"", endOfClock, {escapeKey}, std::nullopt}}},
    {"the largest timeout near the end of the clock",
     {{"\x1b[", endOfClock - longest, {}, endOfClock}, {"", endOfClock, {none}, std::nullopt}},
     std::numeric_limits<std::int64_t>::max()},
};

TEST(KeyDecoderTiming, TellsALoneEscFromASequenceByTheClock) {
  for (const TimedCase& c : timedCases) {
    SCOPED_TRACE(c.name);
    KeyDecoder decoder(Mode::terminal, true, c.escTimeoutMs);
    for (const Step& step : c.steps) {
      // New for each step, so that a key given too early or too late fails at its own step.
      Keys keys;
      if (step.bytes.empty()) {
        decoder.tick(step.at, keys);
      } else {
        decoder.feed(step.bytes, step.at, keys);
      }
      EXPECT_EQ(keys, step.keys) << "at " << step.at;
      EXPECT_EQ(decoder.deadline(), step.deadlineAfter) << "at " << step.at;
    }
  }
}

// A read that brings no bytes still tells the time.
TEST(KeyDecoderTiming, AnEmptyReadSettlesWhatIsDue) {
  KeyDecoder decoder(Mode::terminal, true);
  Keys keys;
  decoder.feed("\x1b", 0, keys);
  decoder.feed("", 99, keys);
  EXPECT_EQ(keys, Keys{});
  decoder.feed("", 100, keys);
  EXPECT_EQ(keys, Keys{escapeKey});
}

// An arrow key split across a slow link, as ESCDELAY allows for.
TEST(KeyDecoderTiming, TakesTheTimeoutItIsGiven) {
  KeyDecoder decoder(Mode::terminal, true, 400);
  Keys keys;
  decoder.feed("\x1b", 0, keys);
  EXPECT_EQ(decoder.deadline(), 400);
  // With the default of 100 the esc would have been settled long before 399, and the rest read as
  // typed characters.
  decoder.feed("[D", 399, keys);
  EXPECT_EQ(keys, Keys{leftKey});
}

struct EscDelaySetting {
  const char* text;  // ESCDELAY, or null when unset
  std::int64_t timeoutMs;
};

// Whatever it says, ESCDELAY gives a timeout the decoder can count with.
TEST(KeyDecoderTiming, ReadsTheTimeoutFromItsSetting) {
  // Unset, empty or malformed text falls back to 100, and a sign, a leading blank, a unit or hex
  // counts as malformed. Plain digits are kept up to 10000 and cut to that above it, even
  // 9223372036854775808, which is one more than a signed 64-bit integer holds. 0 is valid and
  // means no wait.
  const EscDelaySetting settings[] = {
      {nullptr, 100},
      {"", 100},
      {"0", 0},
      {"5000", 5000},
      {"10000", 10000},
      {"10001", longest},
      {"9223372036854775807", longest},
      {"9223372036854775808", longest},
      {"99999999999999999999999999", longest},
      {"-1", 100},
      {"-9223372036854775808", 100},
      {"+5", 100},
      {" 5", 100},
      {"5ms", 100},
      {"0x10", 100},
  };
  for (const EscDelaySetting& setting : settings) {
    EXPECT_EQ(escTimeoutFromSetting(setting.text), setting.timeoutMs)
        << (setting.text ? setting.text : "unset");
  }
}

TEST(KeyDecoderTiming, OnAPipeNothingTimesOut) {
  KeyDecoder decoder(Mode::pipe, true);
  Keys keys;
  decoder.feed("\x1b", 0, keys);
  EXPECT_EQ(decoder.deadline(), std::nullopt);
  // On a terminal a tick this late would settle the esc; here it stays pending and still joins the
  // [D of the next read.
  decoder.tick(1'000'000, keys);
  decoder.feed("[D", 2'000'000, keys);
  EXPECT_EQ(keys, Keys{leftKey});
}

TEST(KeyDecoderPipe, CrAndLfInSeparateReadsAreOneEnter) {
  KeyDecoder decoder(Mode::pipe, true);
  Keys keys;
  decoder.feed("1\r", 0, keys);
  // The line feed that opens this read is the second half of the cr lf begun in the last one, so
  // it gives no key; the six bytes make four keys in all.
  decoder.feed("\n2\r", 5, keys);
  decoder.feed("\n", 9, keys);
  EXPECT_EQ(keys, (Keys{ch('1'), enterKey, ch('2'), enterKey}));
}

}  // namespace
}  // namespace vexlin
