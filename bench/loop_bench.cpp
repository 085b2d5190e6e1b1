// Speed of the main loop's pass against its floor (two whole-page copies), and of the canvas
// view redraw. Run: build/dabwick_bench --benchmark_filter='Loop|Floor|Redraw'
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "core/view.h"
#include "shell/canvas_view.h"
#include "shell/main_loop.h"

#include "started_editor.h"

namespace {

// The second copy reads what the first has just written, a chain of two dependent page copies.
// ClobberMemory makes the compiler carry out the writes on every pass, though nothing reads the
// result.
void FloorTwoPageCopies(benchmark::State& state) {
  std::vector<uint8_t> a(kLayerBytes, 1), b(kLayerBytes, 2), c(kLayerBytes, 3);
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), kLayerBytes);
    std::memcpy(c.data(), b.data(), kLayerBytes);
    benchmark::DoNotOptimize(c.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(FloorTwoPageCopies);

void LoopPassNothingPressed(benchmark::State& state) {
  auto ed = started_bench_editor();
  // The editor is null when start-up throws, so this must come before its first use.
  if (!ed) {
    state.SkipWithError("start-up failed (is data/ beside bench/?)");
    return;
  }
  // The pointer is placed once, outside the timing, and stays put for all passes.
  ed->gk.input.mouse_x = 200;
  ed->gk.input.mouse_y = 150;
  for (auto _ : state) {
    main_loop_pass(*ed);
    benchmark::DoNotOptimize(ed->gk.layers[kScreenLayer].data());
  }
}
BENCHMARK(LoopPassNothingPressed);

void RedrawCanvasView(benchmark::State& state) {
  auto ed = started_bench_editor();
  if (!ed) {
    state.SkipWithError("start-up failed (is data/ beside bench/?)");
    return;
  }
  // Zoom comes from the benchmark's argument, so the two registered runs time the redraw at zoom 1
  // and at zoom 3.
  ed->st.zoom = static_cast<int>(state.range(0));
  for (auto _ : state) {
    redraw_canvas_view(*ed);
    benchmark::DoNotOptimize(ed->gk.layers[kUiLayer].data());
  }
}
BENCHMARK(RedrawCanvasView)->Arg(1)->Arg(3);

}  // namespace
