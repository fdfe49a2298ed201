/*
 * Decodes input bytes into keys with a state machine that keeps its place between calls, so a
 * sequence may be split over several feeds. A byte goes through take to the handler of the current
 * state; one that breaks off what was pending is taken again in the state it then belongs to.
 * Input that stays incomplete ends in settle, reached through tick once the deadline has passed or
 * through finish at the end of input. Sequences, control strings and X10 reports share
 * sequenceLength_, which has to be zero when one of them starts.
 */
#include "terminal/key_decoder.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string_view>

#include "base/utf8.h"
#include "terminal/code_page.h"

namespace vexlin {

namespace {

constexpr std::uint8_t escapeByte = 0x1B;
constexpr std::uint8_t carriageReturn = 13;
constexpr std::uint8_t lineFeed = 10;

constexpr Key characterKey(std::uint8_t code) { return Key{Key::Kind::character, code}; }
constexpr Key plainKey(Key::Kind kind) { return Key{kind, 0}; }

// Shares no value with the inner bytes below. Control bytes, DEL and bytes from 0x80 up are
// neither, and so cut a sequence short.
bool isFinalByte(std::uint8_t byte) { return byte >= 0x40 && byte <= 0x7E; }
// Parameter bytes (0x30-0x3F) and intermediate bytes (0x20-0x2F).
bool isSequenceInnerByte(std::uint8_t byte) { return byte >= 0x20 && byte <= 0x3F; }
// The bytes after ESC that start OSC, DCS, SOS, PM and APC.
bool startsControlString(std::uint8_t byte) {
  return byte == ']' || byte == 'P' || byte == 'X' || byte == '^' || byte == '_';
}
// Decimal numbers separated by semicolons, three of them: the button and
// the place of an urxvt mouse report.
bool isThreeNumbers(std::string_view parameters) {
  // Empty numbers are refused: "32;10;5" passes, while "1;;2" fails at the second semicolon and
  // "1;2;" ends outside a number.
  int numbers = 0;
  bool inNumber = false;
  for (const char c : parameters) {
    if (c >= '0' && c <= '9') {
      if (!inNumber) ++numbers;
      inNumber = true;
    } else if (c == ';' && inNumber) {
      inNumber = false;
    } else {
      return false;
    }
  }
  return numbers == 3 && inNumber;
}
constexpr std::uint8_t bell = 7;
constexpr std::size_t x10ReportBytes = 3;

}  // namespace

KeyDecoder::KeyDecoder(Mode mode, bool utf8, std::int64_t escTimeoutMs)
    : mode_(mode),
      utf8_(utf8),
      escTimeoutMs_(std::clamp<std::int64_t>(escTimeoutMs, 0, maxEscTimeoutMs)) {}

void KeyDecoder::feed(std::string_view bytes, std::int64_t nowMs, std::vector<Key>& keys) {
  // Settles old bytes before the new ones can join them. With a timeout of 100, an ESC at 0 and a
  // '[' at 150 give Esc and the character '[', not the start of a sequence.
  tick(nowMs, keys);
  if (bytes.empty()) return;
  // The timeout runs from the latest bytes, not from the start of the sequence; an empty feed has
  // returned above and does not postpone it.
  lastByteMs_ = nowMs;
  for (const char byte : bytes) take(static_cast<std::uint8_t>(byte), keys);
}

std::optional<std::int64_t> KeyDecoder::deadline() const {
  if (mode_ != Mode::terminal || !pending()) return std::nullopt;
  constexpr std::int64_t lastInstant = std::numeric_limits<std::int64_t>::max();
  // The constructor keeps the timeout at zero or more, so this subtraction cannot overflow where
  // the sum below might.
  if (lastByteMs_ > lastInstant - escTimeoutMs_) return lastInstant;
  return lastByteMs_ + escTimeoutMs_;
}

void KeyDecoder::tick(std::int64_t nowMs, std::vector<Key>& keys) {
  const std::optional<std::int64_t> due = deadline();
  if (due && nowMs >= *due) settle(keys);
}

void KeyDecoder::finish(std::vector<Key>& keys) {
  if (pending()) settle(keys);
  afterCarriageReturn_ = false;
}

void KeyDecoder::settle(std::vector<Key>& keys) {
  switch (state_) {
    case State::escapeEscape:
      keys.push_back(plainKey(Key::Kind::escape));
      [[fallthrough]];
    case State::escape:
      keys.push_back(plainKey(Key::Kind::escape));
      break;
    case State::controlString:
      // Nothing after the introducer: Alt with ], P, X, ^ or _.
      if (sequenceLength_ == 0) keys.push_back(plainKey(Key::Kind::noCharacter));
      break;
    case State::x10Mouse:
    case State::controlStringEscape:
    case State::ground:
      break;
    case State::csi:
    case State::ss3:
    case State::linuxFunctionKey:
    case State::utf8:
      keys.push_back(plainKey(Key::Kind::noCharacter));
      break;
  }
  state_ = State::ground;
}

void KeyDecoder::take(std::uint8_t byte, std::vector<Key>& keys) {
  switch (state_) {
    case State::ground:
      takeInGround(byte, keys);
      break;
    case State::escape:
      takeAfterEscape(byte, keys);
      break;
    case State::escapeEscape:
      takeAfterEscapeEscape(byte, keys);
      break;
    case State::csi:
    case State::ss3:
      takeInSequence(byte, keys);
      break;
    case State::linuxFunctionKey:
      if (!isFinalByte(byte)) {
        cutShort(byte, keys);
        return;
      }
      state_ = State::ground;
      keys.push_back(plainKey(Key::Kind::noCharacter));
      break;
    case State::x10Mouse:
      // The report's bytes are counted without being looked at, so even an ESC among them starts
      // nothing.
      if (++sequenceLength_ == x10ReportBytes) state_ = State::ground;
      break;
    case State::controlString:
    case State::controlStringEscape:
      takeInControlString(byte);
      // The ESC before this byte did not belong to an ST, so the byte is taken as the one
      // following a fresh ESC: after ESC ] x, the bytes ESC [ D still give Left.
      if (state_ == State::escape) take(byte, keys);
      break;
    case State::utf8:
      takeInUtf8(byte, keys);
      break;
  }
}

void KeyDecoder::takeInGround(std::uint8_t byte, std::vector<Key>& keys) {
  const bool pipe = mode_ == Mode::pipe;
  if (pipe) {
    // The flag is read before it is replaced, and replaced before the return, so only one LF is
    // swallowed: CR LF LF gives two Enters.
    const bool lineFeedOfCrLf = afterCarriageReturn_ && byte == lineFeed;
    afterCarriageReturn_ = byte == carriageReturn;
    if (lineFeedOfCrLf) return;
  }
  if (byte == escapeByte) {
    state_ = State::escape;
  } else if (byte == carriageReturn || byte == lineFeed) {
    keys.push_back(plainKey(Key::Kind::enter));
  } else if (byte == 127 || byte == 8) {
    keys.push_back(plainKey(Key::Kind::backspace));
  } else if (byte >= 0x80 && utf8_) {
    startUtf8(byte, false, keys);
  } else {
    keys.push_back(characterKey(byte));
  }
}

void KeyDecoder::takeAfterEscape(std::uint8_t byte, std::vector<Key>& keys) {
  // Tested ahead of the pipe case, so CSI and SS3 sequences are recognised in both modes.
  if (byte == '[' || byte == 'O') {
    startSequence(byte == '[' ? State::csi : State::ss3, false);
    return;
  }
  if (mode_ == Mode::pipe) {
    // No Alt combinations on a pipe; ESC ESC is Esc and a new ESC.
    keys.push_back(plainKey(Key::Kind::escape));
    state_ = State::ground;
    take(byte, keys);
    return;
  }
  if (byte == escapeByte) {
    state_ = State::escapeEscape;
  } else if (startsControlString(byte)) {
    state_ = State::controlString;
    sequenceLength_ = 0;
  } else if (byte >= 0x80 && utf8_) {
    // Set first because startUtf8 leaves the state alone when the byte cannot lead a character;
    // the decoder would otherwise stay in escape.
    state_ = State::ground;
    startUtf8(byte, true, keys);
  } else {
    state_ = State::ground;
    keys.push_back(plainKey(Key::Kind::noCharacter));
  }
}

// Alt with a key that sends a sequence, or Esc and then whatever the second
// ESC starts.
void KeyDecoder::takeAfterEscapeEscape(std::uint8_t byte, std::vector<Key>& keys) {
  if (byte == '[' || byte == 'O') {
    startSequence(byte == '[' ? State::csi : State::ss3, true);
    return;
  }
  keys.push_back(plainKey(Key::Kind::escape));
  // Only the first ESC has become a key. The second still counts, so ESC ESC x gives Esc and then
  // the single key of Alt with x.
  state_ = State::escape;
  take(byte, keys);
}

void KeyDecoder::startSequence(State sequence, bool afterAlt) {
  state_ = sequence;
  sequenceLength_ = 0;
  altSequence_ = afterAlt;
}

void KeyDecoder::takeInSequence(std::uint8_t byte, std::vector<Key>& keys) {
  // Both bytes are final bytes too, so they are tested first: otherwise ESC [ [ A would end at the
  // second '[' and leave A as a typed character. Once a parameter has come, 'M' ends the sequence
  // as usual.
  if (state_ == State::csi && sequenceLength_ == 0 && (byte == '[' || byte == 'M')) {
    // The Linux console's function keys, or an X10 mouse report's three bytes.
    state_ = byte == '[' ? State::linuxFunctionKey : State::x10Mouse;
  } else if (isFinalByte(byte)) {
    // Has to run before the state goes back to ground, as it reads the state to tell CSI from SS3.
    const std::optional<Key> key = finishedSequence(byte);
    state_ = State::ground;
    if (key) keys.push_back(*key);
  } else if (isSequenceInnerByte(byte)) {
    // The length stops at one more than the bytes kept. That extra count marks a sequence as too
    // long, so that its first 32 bytes are not mistaken for the whole.
    if (sequenceLength_ < maxSequenceBytes) sequence_[sequenceLength_] = static_cast<char>(byte);
    if (sequenceLength_ <= maxSequenceBytes) ++sequenceLength_;
  } else {
    cutShort(byte, keys);
  }
}

// A byte that cannot belong to a sequence cuts it short.
void KeyDecoder::cutShort(std::uint8_t byte, std::vector<Key>& keys) {
  // Ground comes before the byte is taken again, so an ESC starts a new sequence and a CR is still
  // Enter.
  state_ = State::ground;
  keys.push_back(plainKey(Key::Kind::noCharacter));
  take(byte, keys);
}

// Leaves the state at escape when an ESC that is no ST's ended the string.
void KeyDecoder::takeInControlString(std::uint8_t byte) {
  if (state_ == State::controlStringEscape) {
    state_ = byte == '\\' ? State::ground : State::escape;
  } else if (byte == bell) {
    state_ = State::ground;
  } else if (byte == escapeByte) {
    state_ = State::controlStringEscape;
  } else {
    // Records only that the string has content, which settle needs to tell a stalled string from
    // an Alt combination.
    sequenceLength_ = 1;
  }
}

std::optional<Key> KeyDecoder::finishedSequence(std::uint8_t final) const {
  const std::string_view parameters(sequence_.data(), std::min(sequenceLength_, maxSequenceBytes));
  if (state_ == State::csi) {
    const bool sgrMouse = (final == 'M' || final == 'm') && parameters.starts_with('<');
    const bool urxvtMouse =
        final == 'M' && sequenceLength_ <= maxSequenceBytes && isThreeNumbers(parameters);
    const bool pasteMarker = final == '~' && (parameters == "200" || parameters == "201");
    if (sgrMouse || urxvtMouse || pasteMarker) return std::nullopt;
  }
  // The "1;1" form spells out the parameter for no modifier, so it counts as a bare Left; "1;5",
  // which is Ctrl-Left, falls through to the key without a character.
  if (final == 'D' && !altSequence_ && sequenceLength_ <= maxSequenceBytes &&
      (parameters.empty() || parameters == "1" || parameters == "1;1")) {
    return plainKey(Key::Kind::left);
  }
  return plainKey(Key::Kind::noCharacter);
}

void KeyDecoder::startUtf8(std::uint8_t lead, bool afterEscape, std::vector<Key>& keys) {
  // Overlong forms (C0, C1, E0 8x, F0 8x), surrogates and values past
  // U+10FFFF are read to their structural end and refused as one key.
  const auto [length, bits] = utf8LeadOf(lead);
  // No character starts with this byte, as with a stray continuation byte. It is a key by itself
  // and the state stays at ground.
  if (length == 0) {
    keys.push_back(plainKey(Key::Kind::noCharacter));
    return;
  }
  utf8Length_ = static_cast<int>(length);
  utf8Value_ = bits;
  utf8Missing_ = utf8Length_ - 1;
  utf8AfterEscape_ = afterEscape;
  state_ = State::utf8;
}

void KeyDecoder::takeInUtf8(std::uint8_t byte, std::vector<Key>& keys) {
  // The interrupting byte is not lost: E2 followed by 41 gives a key without a character and then
  // 'A'.
  if (!isUtf8Continuation(byte)) {
    state_ = State::ground;
    keys.push_back(plainKey(Key::Kind::noCharacter));
    take(byte, keys);
    return;
  }
  // Each continuation byte adds six bits. For E2 82 AC the value goes from 2 to 0x82 and then to
  // 0x20AC.
  utf8Value_ = (utf8Value_ << 6) | (byte & 0x3F);
  if (--utf8Missing_ > 0) return;
  state_ = State::ground;
  keys.push_back(finishedUtf8());
}

Key KeyDecoder::finishedUtf8() const {
  if (!isWellFormedUtf8(utf8Value_, utf8Length_) || utf8AfterEscape_)
    return plainKey(Key::Kind::noCharacter);
  // A well-formed character can still lack a code; it then counts as one key that gives no
  // character.
  const std::optional<std::uint8_t> code = codeForCharacter(utf8Value_);
  return code ? characterKey(*code) : plainKey(Key::Kind::noCharacter);
}

std::int64_t escTimeoutFromSetting(const char* setting) {
  if (setting == nullptr) return KeyDecoder::defaultEscTimeoutMs;
  const std::string_view text = setting;
  // Checked by hand because from_chars would accept a minus sign and would stop quietly at
  // trailing text, reading "50ms" as 50.
  const bool digitsAlone = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return c >= '0' && c <= '9';
  });
  if (!digitsAlone) return KeyDecoder::defaultEscTimeoutMs;
  std::int64_t milliseconds = 0;
  // Digits alone fail only by their number's size.
  if (std::from_chars(text.data(), text.data() + text.size(), milliseconds).ec != std::errc{}) {
    // On overflow from_chars leaves the value at 0, which would otherwise turn a huge setting into
    // no timeout.
    return KeyDecoder::maxEscTimeoutMs;
  }
  return std::min(milliseconds, KeyDecoder::maxEscTimeoutMs);
}

}  // namespace vexlin
