#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "numbers/format_number.h"
#include "numbers/numbers.h"

namespace {

// Finite singles spread over every exponent: bit patterns a prime apart.
std::vector<float> spreadSingles() {
  std::vector<float> values;
  for (std::uint64_t pattern = 0; pattern < (std::uint64_t{1} << 32); pattern += 1048573) {
    const auto bits = static_cast<std::uint32_t>(pattern);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    if (std::isfinite(value)) values.push_back(value);
  }
  return values;
}

// Values of the size a beam expander calculation shows.
std::vector<float> everydaySingles() {
  std::vector<float> values;
  for (int i = 1; i <= 4096; ++i) values.push_back(1000.0f / static_cast<float>(i) - 3.7f);
  return values;
}

void formatSingles(benchmark::State& state, const std::vector<float>& values) {
  for (auto _ : state) {
    for (const float value : values) benchmark::DoNotOptimize(vexlin::formatNumber(value, 7));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}

void formatNumberSpreadSingles(benchmark::State& state) { formatSingles(state, spreadSingles()); }
BENCHMARK(formatNumberSpreadSingles);

void formatNumberEverydaySingles(benchmark::State& state) {
  formatSingles(state, everydaySingles());
}
BENCHMARK(formatNumberEverydaySingles);

void numericValueTypedTexts(benchmark::State& state) {
  const vexlin::Text texts[] = {"12.5",     "100",      "-0.001234", "1E-6",         "&H1F",
                                "65.55556", "140.0001", "2",         "3.4028235E38", "0.25"};
  for (auto _ : state) {
    for (const vexlin::Text& text : texts) benchmark::DoNotOptimize(vexlin::numericValue(text));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(std::size(texts)));
}
BENCHMARK(numericValueTypedTexts);

}  // namespace

BENCHMARK_MAIN();
