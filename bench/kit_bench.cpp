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
#include "shell/main_loop.h"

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

// A painting pass of the main loop on frame 1 by zoom: the brush held down and moved along a
// zigzag over the view, each pass a dab and the view redrawn; 0 with no aid, 1 with every aid of
// the view on (the onion skin of both neighbours, the checks, the grid, the boxes and a reference
// picture). The two must stay within 1.5 times of each other.
void KitPaintingPass(benchmark::State& state) {
  auto ed = started_bench_editor();
  if (!ed) {
    state.SkipWithError("start-up failed (is data/ beside bench/?)");
    return;
  }
  paint_three_frames(*ed);
  ed->st.current_frame = 1;
  ed->st.zoom = static_cast<int>(state.range(0));
  match_view_aid_colours(*ed);
  if (state.range(1) == 1) {
    ViewAids& a = ed->view_aids;
    a.onion = OnionSkin::PreviousAndNext;
    a.show_empty = a.grid = a.boxes = true;
    ed->data.boxes[kHitBox1][1] = {30, 20, 70, 95, 1};
    ed->data.boxes[kAttackBox1][1] = {70, 40, 95, 60, 1};
    a.reference.loaded = a.reference.shown = true;
    a.reference.shades.resize(static_cast<size_t>(kCellSize * kCellSize));
    for (size_t i = 0; i < a.reference.shades.size(); ++i)
      a.reference.shades[i] = static_cast<uint8_t>(1 + i % 97);
  }
  FrameInput& in = ed->gk.input;
  in.mouse_x = 50;
  in.mouse_y = 50;
  main_loop_pass(*ed);  // at rest first, so that the stroke starts from a recorded state
  in.left = true;
  int x = 10, y = 10, dx = 3, dy = 1;
  for (auto _ : state) {
    x += dx;
    y += dy;
    if (x < 10 || x > 90) dx = -dx;
    if (y < 10 || y > 90) dy = -dy;
    in.mouse_x = x;
    in.mouse_y = y;
    main_loop_pass(*ed);
    benchmark::DoNotOptimize(ed->gk.layers[kScreenLayer].data());
  }
}
BENCHMARK(KitPaintingPass)->ArgsProduct({{1, 4}, {0, 1}});

}  // namespace
