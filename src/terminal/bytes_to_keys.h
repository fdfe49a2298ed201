#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "terminal/front_end.h"
#include "terminal/key_decoder.h"

namespace vexlin {

// The one path from the bytes a front end reads, a terminal's or a pipe's,
// to its queue of keys: each read's bytes through the key decoder, and at
// the end of input whatever the decoder still holds, then the end itself.
class BytesToKeys {
 public:
  // As much as a front end asks of one read.
  static constexpr std::size_t readSize = 4096;

  BytesToKeys(KeyQueue& keys, KeyDecoder::Mode mode, bool utf8,
              std::int64_t escTimeoutMs = KeyDecoder::defaultEscTimeoutMs);

  // Bytes that arrived at `nowMs`; on a pipe, where time means nothing, 0.
  void add(std::string_view bytes, std::int64_t nowMs = 0);
  // No byte came until `nowMs`: what waited for its deadline is settled.
  void tick(std::int64_t nowMs);
  // While bytes wait to be told apart by time, when they stand as they are.
  std::optional<std::int64_t> deadline() const { return decoder_.deadline(); }
  void end();
  bool ended() const { return keys_.ended(); }

 private:
  KeyQueue& keys_;
  KeyDecoder decoder_;
};

}  // namespace vexlin
