#include <benchmark/benchmark.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "numbers/format_number.h"
#include "numbers/numbers.h"
#include "workloads.h"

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

using vexlin::singleDigits;
using vexlin::bench::everydaySingles;

template <typename Write>
void formatSingles(benchmark::State& state, const std::vector<float>& values, Write write) {
  for (auto _ : state) {
    for (const float value : values) benchmark::DoNotOptimize(write(value));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}

vexlin::Text displayForm(float value) { return vexlin::formatNumber(value, singleDigits); }

// The reference: the C++ library's 7 significant digits of the same single,
// as a text too.
vexlin::Text libraryForm(float value) {
  char text[32];
  char* const end =
      std::to_chars(text, text + sizeof text, value, std::chars_format::general, singleDigits).ptr;
  return vexlin::Text(text, end);
}

void formatNumberSpreadSingles(benchmark::State& state) {
  formatSingles(state, spreadSingles(), displayForm);
}
BENCHMARK(formatNumberSpreadSingles);

void toCharsSpreadSingles(benchmark::State& state) {
  formatSingles(state, spreadSingles(), libraryForm);
}
BENCHMARK(toCharsSpreadSingles);

void formatNumberEverydaySingles(benchmark::State& state) {
  formatSingles(state, everydaySingles(), displayForm);
}
BENCHMARK(formatNumberEverydaySingles);

void toCharsEverydaySingles(benchmark::State& state) {
  formatSingles(state, everydaySingles(), libraryForm);
}
BENCHMARK(toCharsEverydaySingles);

// As the screens write a single: from its own bits into a buffer, with no
// text made; beside the library's digits into a buffer too.
std::size_t displayFormInPlace(float value) {
  return vexlin::numberText(value, singleDigits).view().size();
}
std::size_t libraryFormInPlace(float value) {
  char text[32];
  return static_cast<std::size_t>(
      std::to_chars(text, text + sizeof text, value, std::chars_format::general, singleDigits).ptr -
      text);
}

void numberTextSpreadSingles(benchmark::State& state) {
  formatSingles(state, spreadSingles(), displayFormInPlace);
}
BENCHMARK(numberTextSpreadSingles);

void toCharsInPlaceSpreadSingles(benchmark::State& state) {
  formatSingles(state, spreadSingles(), libraryFormInPlace);
}
BENCHMARK(toCharsInPlaceSpreadSingles);

void numberTextEverydaySingles(benchmark::State& state) {
  formatSingles(state, everydaySingles(), displayFormInPlace);
}
BENCHMARK(numberTextEverydaySingles);

void toCharsInPlaceEverydaySingles(benchmark::State& state) {
  formatSingles(state, everydaySingles(), libraryFormInPlace);
}
BENCHMARK(toCharsInPlaceEverydaySingles);

const vexlin::Text typedTexts[] = {"12.5",     "100",      "-0.001234", "1E-6",         "&H1F",
                                   "65.55556", "140.0001", "2",         "3.4028235E38", "0.25"};

void numericValueTypedTexts(benchmark::State& state) {
  for (auto _ : state) {
    for (const vexlin::Text& text : typedTexts) {
      benchmark::DoNotOptimize(vexlin::numericValue(text));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(std::size(typedTexts)));
}
BENCHMARK(numericValueTypedTexts);

// The reference: the C++ library's reading of the same texts as a single.
void fromCharsTypedTexts(benchmark::State& state) {
  for (auto _ : state) {
    for (const vexlin::Text& text : typedTexts) {
      float value = 0;
      benchmark::DoNotOptimize(std::from_chars(text.data(), text.data() + text.size(), value));
      benchmark::DoNotOptimize(value);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(std::size(typedTexts)));
}
BENCHMARK(fromCharsTypedTexts);

// Shows each run as the console reporter does, keeping its time for the
// ratios at the end: the median of the repetitions where there are several.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) != 0 ? OO_Color : OO_None) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Aggregate || run.aggregate_name == "median") {
        nanoseconds_[run.run_name.str()] = run.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void printRatio(const std::string& measured, const std::string& reference) const {
    const auto found = nanoseconds_.find(measured);
    const auto referenceFound = nanoseconds_.find(reference);
    if (found == nanoseconds_.end() || referenceFound == nanoseconds_.end()) return;
    std::printf("%s / %s: ratio %.2f (of times per item)\n", measured.c_str(), reference.c_str(),
                found->second / referenceFound->second);
  }

 private:
  std::map<std::string, double> nanoseconds_;
};

}  // namespace

int main(int argc, char** argv) {
  // Each figure and its reference are measured in turns, in a random order,
  // so that the load of a shared machine weighs on both alike; the flags
  // given after these win.
  std::vector<char*> arguments{argv[0]};
  char interleaved[] = "--benchmark_enable_random_interleaving=true";
  char repeated[] = "--benchmark_repetitions=7";
  char aggregatesOnly[] = "--benchmark_report_aggregates_only=true";
  arguments.insert(arguments.end(), {interleaved, repeated, aggregatesOnly});
  arguments.insert(arguments.end(), argv + 1, argv + argc);
  int count = static_cast<int>(arguments.size());
  benchmark::Initialize(&count, arguments.data());
  if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatio("formatNumberSpreadSingles", "toCharsSpreadSingles");
  reporter.printRatio("formatNumberEverydaySingles", "toCharsEverydaySingles");
  reporter.printRatio("numberTextSpreadSingles", "toCharsInPlaceSpreadSingles");
  reporter.printRatio("numberTextEverydaySingles", "toCharsInPlaceEverydaySingles");
  reporter.printRatio("numericValueTypedTexts", "fromCharsTypedTexts");
  benchmark::Shutdown();
  return 0;
}
