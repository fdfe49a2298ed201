#include "terminal/key_decoder.h"

#include "terminal/code_page.h"

namespace vexlin {

namespace {

constexpr std::uint8_t escapeByte = 0x1B;
constexpr std::uint8_t carriageReturn = 13;
constexpr std::uint8_t lineFeed = 10;

constexpr Key characterKey(std::uint8_t code) { return Key{Key::Kind::character, code}; }
constexpr Key plainKey(Key::Kind kind) { return Key{kind, 0}; }

bool isContinuationByte(std::uint8_t byte) { return (byte & 0xC0) == 0x80; }
bool isFinalByte(std::uint8_t byte) { return byte >= 0x40 && byte <= 0x7E; }
// Parameter bytes (0x30-0x3F) and intermediate bytes (0x20-0x2F).
bool isSequenceInnerByte(std::uint8_t byte) { return byte >= 0x20 && byte <= 0x3F; }

}  // namespace

KeyDecoder::KeyDecoder(Mode mode, bool utf8) : mode_(mode), utf8_(utf8) {}

void KeyDecoder::feed(std::string_view bytes, std::int64_t nowMs, std::vector<Key>& keys) {
  tick(nowMs, keys);
  if (bytes.empty()) return;
  lastByteMs_ = nowMs;
  for (const char byte : bytes) take(static_cast<std::uint8_t>(byte), keys);
}

std::optional<std::int64_t> KeyDecoder::deadline() const {
  if (mode_ != Mode::terminal || !pending()) return std::nullopt;
  return lastByteMs_ + escTimeoutMs;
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
  keys.push_back(state_ == State::escape ? plainKey(Key::Kind::escape)
                                         : plainKey(Key::Kind::noCharacter));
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
    case State::csi:
    case State::ss3:
      takeInSequence(byte, keys);
      break;
    case State::utf8:
      takeInUtf8(byte, keys);
      break;
  }
}

void KeyDecoder::takeInGround(std::uint8_t byte, std::vector<Key>& keys) {
  const bool pipe = mode_ == Mode::pipe;
  if (pipe) {
    const bool lineFeedOfCrLf = afterCarriageReturn_ && byte == lineFeed;
    afterCarriageReturn_ = byte == carriageReturn;
    if (lineFeedOfCrLf) return;
  }
  if (byte == escapeByte) {
    state_ = State::escape;
  } else if (byte == carriageReturn || (pipe && byte == lineFeed)) {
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
  if (byte == '[' || byte == 'O') {
    state_ = byte == '[' ? State::csi : State::ss3;
    sequenceLength_ = 0;
    return;
  }
  if (mode_ == Mode::pipe || byte == escapeByte) {
    // No Alt combinations on a pipe; ESC ESC is Esc and a new ESC.
    keys.push_back(plainKey(Key::Kind::escape));
    state_ = State::ground;
    take(byte, keys);
    return;
  }
  state_ = State::ground;
  if (byte >= 0x80 && utf8_) {
    startUtf8(byte, true, keys);
  } else {
    keys.push_back(plainKey(Key::Kind::noCharacter));
  }
}

void KeyDecoder::takeInSequence(std::uint8_t byte, std::vector<Key>& keys) {
  if (isFinalByte(byte)) {
    state_ = State::ground;
    keys.push_back(finishedSequence(byte));
  } else if (isSequenceInnerByte(byte)) {
    if (sequenceLength_ < maxSequenceBytes) sequence_[sequenceLength_] = static_cast<char>(byte);
    if (sequenceLength_ <= maxSequenceBytes) ++sequenceLength_;
  } else {
    // A byte that cannot belong to a sequence cuts it short.
    state_ = State::ground;
    keys.push_back(plainKey(Key::Kind::noCharacter));
    take(byte, keys);
  }
}

Key KeyDecoder::finishedSequence(std::uint8_t final) const {
  if (final == 'D' && sequenceLength_ <= maxSequenceBytes) {
    const std::string_view parameters(sequence_.data(), sequenceLength_);
    if (parameters.empty() || parameters == "1" || parameters == "1;1") {
      return plainKey(Key::Kind::left);
    }
  }
  return plainKey(Key::Kind::noCharacter);
}

void KeyDecoder::startUtf8(std::uint8_t lead, bool afterEscape, std::vector<Key>& keys) {
  // Overlong forms (C0, C1, E0 8x, F0 8x), surrogates and values past
  // U+10FFFF are read to their structural end and refused as one key.
  if (lead >= 0xC0 && lead <= 0xDF) {
    utf8Length_ = 2;
    utf8Value_ = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    utf8Length_ = 3;
    utf8Value_ = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF7) {
    utf8Length_ = 4;
    utf8Value_ = lead & 0x07;
  } else {
    keys.push_back(plainKey(Key::Kind::noCharacter));
    return;
  }
  utf8Missing_ = utf8Length_ - 1;
  utf8AfterEscape_ = afterEscape;
  state_ = State::utf8;
}

void KeyDecoder::takeInUtf8(std::uint8_t byte, std::vector<Key>& keys) {
  if (!isContinuationByte(byte)) {
    state_ = State::ground;
    keys.push_back(plainKey(Key::Kind::noCharacter));
    take(byte, keys);
    return;
  }
  utf8Value_ = (utf8Value_ << 6) | (byte & 0x3F);
  if (--utf8Missing_ > 0) return;
  state_ = State::ground;
  keys.push_back(finishedUtf8());
}

Key KeyDecoder::finishedUtf8() const {
  constexpr char32_t smallestOfLength[5] = {0, 0, 0x80, 0x800, 0x10000};
  const bool wellFormed = utf8Value_ >= smallestOfLength[utf8Length_] && utf8Value_ <= 0x10FFFF &&
                          (utf8Value_ < 0xD800 || utf8Value_ > 0xDFFF);
  if (!wellFormed || utf8AfterEscape_) return plainKey(Key::Kind::noCharacter);
  const std::optional<std::uint8_t> code = codeForCharacter(utf8Value_);
  return code ? characterKey(*code) : plainKey(Key::Kind::noCharacter);
}

}  // namespace vexlin
