// Costs of the effects: a blur preview row at the largest radius (the dialog computes one per
// pass) and colour matching with the cache empty and with it filled.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/cells.h"
#include "effects/blur.h"
#include "effects/colour.h"

namespace {

// A palette spread over the colour cube, and a frame holding every one of its colours.
std::unique_ptr<Editor> bench_editor() {
  auto ed = std::make_unique<Editor>();
  for (int i = 0; i < 256; ++i)
    ed->palette.entries[i] = {static_cast<int16_t>(i * 7 % 64), static_cast<int16_t>(i * 13 % 64),
                              static_cast<int16_t>(i * 29 % 64)};
  locate_frame(*ed, 0);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x)
      ed->gk.layers[4][y * kScreenWidth + x] = static_cast<uint8_t>(x * 3 + y * 5);
  return ed;
}

// Every cache key once: 32,768 colours, one per entry of layer 13.
void match_every_key(Editor& ed) {
  for (int b = 0; b < 64; b += 2)
    for (int g = 0; g < 64; g += 2)
      for (int r = 0; r < 64; r += 2) benchmark::DoNotOptimize(nearest_colour(ed, r, g, b));
}
constexpr int kKeys = 32 * 32 * 32;

void BlurPreviewRowRadius5(benchmark::State& state) {
  auto ed = bench_editor();
  const BlurSettings settings{5, 100, 100};
  for (auto _ : state) blur_preview_row(*ed, settings, 0, 50);
}
BENCHMARK(BlurPreviewRowRadius5);

void NearestColourColdCache(benchmark::State& state) {
  auto ed = bench_editor();
  for (auto _ : state) {
    state.PauseTiming();
    clear_layer(ed->gk, kColourCacheLayer);
    state.ResumeTiming();
    match_every_key(*ed);
  }
  state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(NearestColourColdCache);

void NearestColourWarmCache(benchmark::State& state) {
  auto ed = bench_editor();
  match_every_key(*ed);
  for (auto _ : state) match_every_key(*ed);
  state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(NearestColourWarmCache);

}  // namespace
