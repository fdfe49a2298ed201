#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "console/key.h"

namespace vexlin {

// Turns terminal bytes into keys. Pure: bytes and a clock in, keys out.
class KeyDecoder {
 public:
  // On a terminal a lone ESC is told from a sequence by time; on a pipe
  // timing means nothing, and CR, LF and CR LF are each one Enter.
  enum class Mode { terminal, pipe };
  static constexpr std::int64_t escTimeoutMs = 30;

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

 private:
  // implementation state
};

}  // namespace vexlin
