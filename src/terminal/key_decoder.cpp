#include "terminal/key_decoder.h"

namespace vexlin {

KeyDecoder::KeyDecoder(Mode, bool) {}
void KeyDecoder::feed(std::string_view, std::int64_t, std::vector<Key>&) {}
std::optional<std::int64_t> KeyDecoder::deadline() const { return std::nullopt; }
void KeyDecoder::tick(std::int64_t, std::vector<Key>&) {}
void KeyDecoder::finish(std::vector<Key>&) {}

}  // namespace vexlin
