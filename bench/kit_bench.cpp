// Speed of the animator's kit against the main loop's pass it must fit in: a fill of a whole
// empty frame, a flip of a painted frame, and the view redraw with the onion skin (and the
// checks and grid) on beside the same redraw without.
// Run: build/dabwick_bench --benchmark_filter='Kit|LoopPass|RedrawCanvasView'
#include <benchmark/benchmark.h>

#include "core/cells.h"
#include "core/view.h"
#include "kit/fill.h"
#include "kit/flip.h"
#include "kit/view_aid_commands.h"

#include "started_editor.h"

namespace {

// Frames 0 to 2 painted all over but for a band of empty pixels, so the onion skin has empty
// pixels to fill and painted neighbours to fill them from.
void paint_three_frames(Editor& ed) {
  for (int f = 0; f < 3; ++f)
    for (int y = 0; y < kCellSize; ++y)
      for (int x = 0; x < kCellSize; ++x)
        set_cell_pixel(ed, f, x, y, (x + f * 20) % 60 < 30 ? 0 : 16 + (x * 7 + y * 3) % 200);
}

void KitFillWholeEmptyFrame(benchmark::State& state) {
  auto ed = started_bench_editor();
  if (!ed) {
    state.SkipWithError("start-up failed (is data/ beside bench/?)");
    return;
  }
  const FillReach reach = state.range(0) == 8 ? FillReach::Eight : FillReach::Four;
  int colour = 1;
  for (auto _ : state) {
    // Each fill turns the whole frame to the next colour, so every pass fills 10,000 pixels.
    benchmark::DoNotOptimize(fill_area(*ed, 0, 50, 50, colour, reach));
    colour = colour % 255 + 1;
  }
}
BENCHMARK(KitFillWholeEmptyFrame)->Arg(4)->Arg(8);

void KitFlip(benchmark::State& state) {
  auto ed = started_bench_editor();
  if (!ed) {
    state.SkipWithError("start-up failed (is data/ beside bench/?)");
    return;
  }
  paint_three_frames(*ed);
  for (auto _ : state) {
    state.range(0) == 0 ? flip_across(*ed) : flip_up_down(*ed);
    benchmark::DoNotOptimize(ed->gk.layers[4].data());
  }
}
BENCHMARK(KitFlip)->Arg(0)->Arg(1);

// The redraw of the view on frame 1, by zoom, with the aids given: 0 none, 1 the onion skin of
// both neighbours, 2 the onion skin, the checks and the grid, 3 the onion skin with a pixel of
// the previous frame changed before each redraw, so that its darkened image is made afresh each
// time (as after a step to another frame or an undo there).
void KitRedrawWithAids(benchmark::State& state) {
  auto ed = started_bench_editor();
  if (!ed) {
    state.SkipWithError("start-up failed (is data/ beside bench/?)");
    return;
  }
  paint_three_frames(*ed);
  ed->st.current_frame = 1;
  ed->st.zoom = static_cast<int>(state.range(0));
  match_view_aid_colours(*ed);
  const int aids = static_cast<int>(state.range(1));
  if (aids >= 1) ed->view_aids.onion = OnionSkin::PreviousAndNext;
  if (aids >= 2) ed->view_aids.show_empty = ed->view_aids.grid = true;
  int colour = 1;
  for (auto _ : state) {
    if (aids == 3) set_cell_pixel(*ed, 0, 50, 50, colour = colour % 255 + 1);
    redraw_canvas_view(*ed);
    benchmark::DoNotOptimize(ed->gk.layers[kUiLayer].data());
  }
}
BENCHMARK(KitRedrawWithAids)->ArgsProduct({{1, 4}, {0, 1, 2, 3}});

}  // namespace
