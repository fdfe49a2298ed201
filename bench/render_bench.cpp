// What drawing costs: the main menu, as the program draws it, after
// invalidate(), and an update of a few cells, with the bytes each sends.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "support/core/recorded_run.h"
#include "support/core/screen_layout.h"
#include "terminal/renderer.h"

namespace {

using vexlin::Renderer;
using vexlin::Screen;
using vexlin::TerminalStyle;

using vexlin::test_support::mainMenuScreen;
using vexlin::test_support::yellowOnBlue;

void write(Screen& screen, int row, int column, std::string_view text) {
  vexlin::test_support::putText(screen, row, column, text, yellowOnBlue);
}

TerminalStyle styleOf(const benchmark::State& state) {
  return TerminalStyle{static_cast<TerminalStyle::ColourMode>(state.range(0)), true, true, true};
}

void fullRedraw(benchmark::State& state) {
  const Screen screen = mainMenuScreen();
  Renderer renderer(styleOf(state));
  std::size_t bytes = 0;
  for (auto _ : state) {
    renderer.invalidate();
    const std::string out = renderer.render(screen, true);
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes_per_screen"] = static_cast<double>(bytes);
}

// A typed value and its echo on the prompt row, then back to the prompt.
void fewCellsUpdate(benchmark::State& state) {
  const Screen before = mainMenuScreen();
  Screen after = before;
  write(after, 23, 54, "123");
  after.cursorColumn = 57;
  Renderer renderer(styleOf(state));
  renderer.render(before, true);
  std::size_t bytes[2] = {};
  bool typed = false;
  for (auto _ : state) {
    typed = !typed;
    const std::string out = renderer.render(typed ? after : before, true);
    bytes[typed] = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes_typed"] = static_cast<double>(bytes[1]);
  state.counters["bytes_erased"] = static_cast<double>(bytes[0]);
}

}  // namespace

// Argument: 0 no colour, 2 palette, 3 true colour; on a terminal with bce.
BENCHMARK(fullRedraw)->Arg(0)->Arg(2)->Arg(3);
BENCHMARK(fewCellsUpdate)->Arg(2);

BENCHMARK_MAIN();
