#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "console/console.h"

namespace vexlin {

// Turns terminal bytes into keys. Pure: bytes and a clock in, keys out.
//
// A CSI or SS3 sequence is one key: Left when it is an unmodified Left arrow
// (a modified one, such as Ctrl-Left, gives no character), otherwise a key
// that gives no character. A sequence, a lone ESC or a partial UTF-8
// character that stalls for escTimeoutMs on a terminal stands as it is: Esc
// for a lone ESC, a key that gives no character for the rest. A malformed
// UTF-8 sequence is one key that gives no character.
class KeyDecoder {
 public:
  // On a terminal a lone ESC is told from a sequence by time; on a pipe
  // timing means nothing, and CR, LF and CR LF are each one Enter.
  enum class Mode { terminal, pipe };
  static constexpr std::int64_t escTimeoutMs = 30;
  // Parameter and intermediate bytes kept of a sequence; the rest are skipped.
  static constexpr std::size_t maxSequenceBytes = 32;

  KeyDecoder(Mode mode, bool utf8);

  // Bytes that arrived at `nowMs` (a monotonic clock, milliseconds); every
  // key they complete is appended to `keys`.
  void feed(std::string_view bytes, std::int64_t nowMs, std::vector<Key>& keys);
  // While bytes wait to be told apart (a lone ESC, a partial sequence): the
  // time at which they stand as they are.
  std::optional<std::int64_t> deadline() const;
  // No byte came until `nowMs`: settles what is pending once its deadline passed.
  void tick(std::int64_t nowMs, std::vector<Key>& keys);
  // The end of input: settles whatever is pending.
  void finish(std::vector<Key>& keys);

  // True while bytes wait to be told apart.
  bool pending() const { return state_ != State::ground; }

 private:
  enum class State { ground, escape, csi, ss3, utf8 };

  void take(std::uint8_t byte, std::vector<Key>& keys);
  void takeInGround(std::uint8_t byte, std::vector<Key>& keys);
  void takeAfterEscape(std::uint8_t byte, std::vector<Key>& keys);
  void takeInSequence(std::uint8_t byte, std::vector<Key>& keys);
  void takeInUtf8(std::uint8_t byte, std::vector<Key>& keys);
  void startUtf8(std::uint8_t lead, bool afterEscape, std::vector<Key>& keys);
  Key finishedSequence(std::uint8_t final) const;
  Key finishedUtf8() const;
  void settle(std::vector<Key>& keys);

  Mode mode_;
  bool utf8_;
  State state_ = State::ground;
  std::int64_t lastByteMs_ = 0;
  // Pipe mode: the last byte was CR, so an LF right after it adds nothing.
  bool afterCarriageReturn_ = false;

  std::array<char, maxSequenceBytes> sequence_{};
  std::size_t sequenceLength_ = 0;

  char32_t utf8Value_ = 0;
  int utf8Missing_ = 0;
  int utf8Length_ = 0;
  bool utf8AfterEscape_ = false;
};

}  // namespace vexlin
