#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "console/seams.h"

namespace vexlin {

// Turns terminal bytes into keys. Pure: bytes and a clock in, keys out.
//
// CR is Enter, and so is LF: a CR typed before the terminal left its line
// mode reaches the program as LF. A CSI or SS3 sequence is one key: Left
// when it is an unmodified Left arrow (a modified one, such as Ctrl-Left,
// gives no character), otherwise a key that gives no character. So are the
// Linux console's F1-F5 (ESC [ [ A to E) and, on a terminal, Alt with an
// arrow or a function key sent as an ESC in front (ESC ESC [ A).
//
// What a terminal sends of itself, for a mode another program left on,
// gives nothing: mouse reports (X10's ESC [ M and three bytes, SGR's
// ESC [ < ... M or m, urxvt's ESC [ b ; x ; y M), bracketed-paste markers (ESC [ 200 ~, ESC [ 201
// ~) and, on a terminal, OSC, DCS, APC, PM and SOS strings up to BEL or ST. An ESC cuts such a
// string short and starts what follows.
//
// Bytes that stall for the Esc timeout on a terminal stand as they are: Esc
// for a lone ESC (two for ESC ESC), nothing for part of a report, a key
// that gives no character for the rest (part of a sequence or of a UTF-8
// character, an Alt combination). A malformed UTF-8 sequence is one key
// that gives no character.
class KeyDecoder {
 public:
  // On a terminal a lone ESC is told from a sequence by time; on a pipe
  // timing means nothing, there are no Alt combinations nor strings, and
  // CR, LF and CR LF are each one Enter.
  enum class Mode { terminal, pipe };
  // What interactive programs commonly take; ESCDELAY may say otherwise.
  static constexpr std::int64_t defaultEscTimeoutMs = 100;
  // Even a sequence crossing a congested link arrives whole well within a
  // second; waiting longer than this would only make a lone Esc seem dead.
  // Longer timeouts stand for this one, and the deadline arithmetic stays
  // far from overflow.
  static constexpr std::int64_t maxEscTimeoutMs = 10'000;
  // Parameter and intermediate bytes kept of a sequence; the rest are skipped.
  static constexpr std::size_t maxSequenceBytes = 32;

  // A timeout below zero is none, one beyond the longest the longest.
  KeyDecoder(Mode mode, bool utf8, std::int64_t escTimeoutMs = defaultEscTimeoutMs);

  // Bytes that arrived at `nowMs` (a monotonic clock, milliseconds); every
  // key they complete is appended to `keys`.
  void feed(std::string_view bytes, std::int64_t nowMs, std::vector<Key>& keys);
  // While bytes wait to be told apart (a lone ESC, a partial sequence): the
  // time at which they stand as they are, at most the clock's last instant.
  std::optional<std::int64_t> deadline() const;
  // No byte came until `nowMs`: settles what is pending once its deadline passed.
  void tick(std::int64_t nowMs, std::vector<Key>& keys);
  // The end of input: settles whatever is pending.
  void finish(std::vector<Key>& keys);

  // True while bytes wait to be told apart.
  bool pending() const { return state_ != State::ground; }

 private:
  enum class State {
    ground,
    escape,
    escapeEscape,
    csi,
    ss3,
    linuxFunctionKey,
    x10Mouse,
    controlString,
    controlStringEscape,
    utf8
  };

  void take(std::uint8_t byte, std::vector<Key>& keys);
  void takeInGround(std::uint8_t byte, std::vector<Key>& keys);
  void takeAfterEscape(std::uint8_t byte, std::vector<Key>& keys);
  void takeAfterEscapeEscape(std::uint8_t byte, std::vector<Key>& keys);
  void takeInSequence(std::uint8_t byte, std::vector<Key>& keys);
  void takeInControlString(std::uint8_t byte);
  void takeInUtf8(std::uint8_t byte, std::vector<Key>& keys);
  void startSequence(State sequence, bool afterAlt);
  void startUtf8(std::uint8_t lead, bool afterEscape, std::vector<Key>& keys);
  void cutShort(std::uint8_t byte, std::vector<Key>& keys);
  std::optional<Key> finishedSequence(std::uint8_t final) const;
  Key finishedUtf8() const;
  void settle(std::vector<Key>& keys);

  Mode mode_;
  bool utf8_;
  std::int64_t escTimeoutMs_;
  State state_ = State::ground;
  std::int64_t lastByteMs_ = 0;
  // Pipe mode: the last byte was CR, so an LF right after it adds nothing.
  bool afterCarriageReturn_ = false;

  // The bytes after a sequence's introducer; for a string or a mouse
  // report only how many came.
  std::array<char, maxSequenceBytes> sequence_{};
  std::size_t sequenceLength_ = 0;
  // The sequence came after ESC ESC: Alt was held with its key.
  bool altSequence_ = false;

  char32_t utf8Value_ = 0;
  int utf8Missing_ = 0;
  int utf8Length_ = 0;
  bool utf8AfterEscape_ = false;
};

// The Esc timeout an ESCDELAY setting (null when unset) asks for: its
// milliseconds when it is a whole number written in decimal digits alone,
// at most the longest timeout however many digits it has; the default for
// anything else.
std::int64_t escTimeoutFromSetting(const char* setting);

}  // namespace vexlin
