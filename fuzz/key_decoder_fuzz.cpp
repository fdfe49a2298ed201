// Any bytes, in fuzzed reads with a fuzzed clock and ticks between them:
// the decoder never crashes, gives only well-formed keys, settles every
// pending sequence once its deadline passed and leaves nothing at the end.
// Reads that come at one instant decode like one read.
#include <fuzzer/FuzzedDataProvider.h>

#include <string>
#include <utility>
#include <vector>

#include "require.h"
#include "terminal/key_decoder.h"

namespace {

using vexlin::Key;
using vexlin::KeyDecoder;

using vexlin::fuzz::require;

void checkKeys(const std::vector<Key>& keys) {
  for (const Key& key : keys) {
    require(key.kind != Key::Kind::endOfInput);
    require(key.kind == Key::Kind::character || key.code == 0);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const KeyDecoder::Mode mode =
      input.ConsumeBool() ? KeyDecoder::Mode::pipe : KeyDecoder::Mode::terminal;
  const bool utf8 = input.ConsumeBool();
  // At least 1 ms: with none, reads at one instant would not be one read.
  const int escTimeoutMs =
      input.ConsumeIntegralInRange<int>(1, 2 * KeyDecoder::defaultEscTimeoutMs);

  KeyDecoder timed(mode, utf8, escTimeoutMs);
  KeyDecoder allAtOnce(mode, utf8, escTimeoutMs);
  KeyDecoder inReads(mode, utf8, escTimeoutMs);
  std::vector<Key> timedKeys;
  std::vector<Key> onceKeys;
  std::vector<Key> readsKeys;
  std::string everything;
  std::int64_t now = 0;
  while (input.remaining_bytes() > 0) {
    now += input.ConsumeIntegralInRange<int>(0, 2 * escTimeoutMs);
    if (input.ConsumeIntegralInRange<int>(0, 3) == 0) {
      timed.tick(now, timedKeys);
      const std::optional<std::int64_t> due = timed.deadline();
      require(!due || *due > now);
      continue;
    }
    const std::string bytes =
        input.ConsumeBytesAsString(input.ConsumeIntegralInRange<std::size_t>(1, 16));
    const std::size_t before = timedKeys.size();
    timed.feed(bytes, now, timedKeys);
    // One byte completes at most two keys (a cut-short sequence and its own
    // key, or Esc and an Alt combination), and what was due before them two.
    require(timedKeys.size() - before <= 2 * bytes.size() + 2);
    require(timed.deadline().has_value() ==
            (mode == KeyDecoder::Mode::terminal && timed.pending()));
    if (timed.deadline() && !bytes.empty()) require(*timed.deadline() == now + escTimeoutMs);
    inReads.feed(bytes, 0, readsKeys);
    everything += bytes;
  }
  allAtOnce.feed(everything, 0, onceKeys);
  const std::pair<KeyDecoder*, std::vector<Key>*> runs[] = {
      {&timed, &timedKeys}, {&allAtOnce, &onceKeys}, {&inReads, &readsKeys}};
  for (const auto& [decoder, keys] : runs) {
    decoder->finish(*keys);
    require(!decoder->pending());
    require(!decoder->deadline());
    checkKeys(*keys);
  }
  require(onceKeys == readsKeys);
  if (mode == KeyDecoder::Mode::pipe) require(timedKeys == onceKeys);
  return 0;
}
