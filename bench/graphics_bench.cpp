// The page copies and the scaled stamp against their floors and peers, in one run:
// a 64,000-byte memcpy beside copy_layer and copy_layer_transparent, the compose of a dialog
// pass beside a main-loop pass (loop_bench.cpp), and the scaled stamp of the canvas view beside
// its first, pixel-by-pixel form. Run: build/dabwick_bench
// --benchmark_filter='Copy|Stamp|Dialog|Loop'
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "core/view.h"
#include "platform/graphics.h"

#include "../tests/scaled_stamp_reference.h"
#include "started_editor.h"

namespace {

constexpr int kSource = 3, kDestination = 4;

// A page of mixed colours with a third of its pixels 0, as a dialog page over the screen.
void fill_mixed(Layer& layer) {
  std::mt19937 rng(7);
  for (uint8_t& v : layer) v = rng() % 3 == 0 ? 0 : static_cast<uint8_t>(rng() % 255 + 1);
}

void Copy64000BytesMemcpy(benchmark::State& state) {
  std::vector<uint8_t> a(kLayerBytes, 1), b(kLayerBytes, 2);
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), kLayerBytes);
    benchmark::DoNotOptimize(b.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(Copy64000BytesMemcpy);

void CopyLayer(benchmark::State& state) {
  GraphicsKit gk;
  init_services(gk, 14);
  fill_mixed(gk.layers[kSource]);
  for (auto _ : state) {
    copy_layer(gk, kSource, kDestination);
    benchmark::DoNotOptimize(gk.layers[kDestination].data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(CopyLayer);

void CopyLayerTransparent(benchmark::State& state) {
  GraphicsKit gk;
  init_services(gk, 14);
  fill_mixed(gk.layers[kSource]);
  for (auto _ : state) {
    copy_layer_transparent(gk, kSource, kDestination);
    benchmark::DoNotOptimize(gk.layers[kDestination].data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(CopyLayerTransparent);

// What a menu or dialog pass draws to show itself: the UI page, the dialog page laid over it,
// the pointer, and the copy to the screen (its frame end included).
void DialogPassCompose(benchmark::State& state) {
  auto ed = started_bench_editor();
  if (!ed) {
    state.SkipWithError("start-up failed (is data/ beside bench/?)");
    return;
  }
  fill_mixed(ed->gk.layers[kDialogLayer]);
  for (auto _ : state) {
    compose_dialog(*ed);
    benchmark::DoNotOptimize(ed->gk.layers[kScreenLayer].data());
  }
}
BENCHMARK(DialogPassCompose);

// The canvas view's stamp: a 33 x 33 part of a frame scaled to the 100 x 100 view (zoom 3),
// transparent as the view stamps it; argument 1 times the first form.
void StampBlockScaled(benchmark::State& state) {
  GraphicsKit gk;
  init_services(gk, 14);
  SpriteBuffer block(4 + 33 * 33);
  block.bytes[0] = (33 * 8) & 0xFF;
  block.bytes[1] = (33 * 8) >> 8;
  block.bytes[2] = 33;
  std::mt19937 rng(11);
  for (size_t i = 4; i < block.bytes.size(); ++i)
    block.bytes[i] = static_cast<uint8_t>(rng() % 3 ? rng() : 0);
  const bool reference = state.range(0) == 1;
  for (auto _ : state) {
    if (reference)
      reference_stamp_block_scaled(gk, kDestination, 1, 1, block, 100, 100);
    else
      stamp_block_scaled(gk, kDestination, 1, 1, block, 100, 100);
    benchmark::DoNotOptimize(gk.layers[kDestination].data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(StampBlockScaled)->ArgName("pixel_by_pixel")->Arg(0)->Arg(1);

}  // namespace
