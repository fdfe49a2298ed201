/*
 * Passes input bytes, the passing of time and the end of input through one decoder, and queues
 * whatever keys come out. The queue is held by reference, so it must outlive this object.
 */
#include "terminal/bytes_to_keys.h"

#include <vector>

namespace vexlin {

BytesToKeys::BytesToKeys(KeyQueue& keys, KeyDecoder::Mode mode, bool utf8,
                         std::int64_t escTimeoutMs)
    : keys_(keys), decoder_(mode, utf8, escTimeoutMs) {}

void BytesToKeys::add(std::string_view bytes, std::int64_t nowMs) {
  std::vector<Key> decoded;
  decoder_.feed(bytes, nowMs, decoded);
  keys_.add(decoded);
}

void BytesToKeys::tick(std::int64_t nowMs) {
  std::vector<Key> decoded;
  decoder_.tick(nowMs, decoded);
  keys_.add(decoded);
}

void BytesToKeys::end() {
  std::vector<Key> decoded;
  decoder_.finish(decoded);
  keys_.end(decoded);
}

}  // namespace vexlin
