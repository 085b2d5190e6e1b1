// Speed of the modder's tools against the main loop's pass (one 70 Hz pass is 14.3 ms): opening
// the frame sheet (drawing all 42 thumbnails), a drag on it (the frames rearranged, the change
// recorded, the sheet drawn again), and the view redraw with the boxes outlined and a reference
// picture under the frame beside the plain redraw, which it must stay within 1.5 times of.
// Run: build/dabwick_bench --benchmark_filter='Craft'
#include <benchmark/benchmark.h>

#include "core/cells.h"
#include "core/view.h"
#include "kit/view_aid_commands.h"
#include "shell/frame_sheet.h"

#include "started_editor.h"

namespace {

// Every frame painted in rings and bars with empty pixels between, all four boxes of every frame
// in use (a body and a head to hit, a claw and a tail that attack), and a step of behaviour 1
// on every frame, so the sheet marks and frames all it can.
void paint_every_frame(Editor& ed) {
  for (int f = 0; f < kFrameCount; ++f) {
    for (int y = 0; y < kCellSize; ++y)
      for (int x = 0; x < kCellSize; ++x)
        set_cell_pixel(ed, f, x, y, (x + y + f) % 7 < 3 ? 0 : 16 + (x * 7 + y * 3 + f) % 200);
    const size_t g = static_cast<size_t>(f);
    ed.data.boxes[kHitBox1][g] = {30, 20 + f % 5, 70, 95, 1};
    ed.data.boxes[kHitBox2][g] = {40, 5, 60, 25, 1};
    ed.data.boxes[kAttackBox1][g] = {70, 40, 95 - f % 5, 60, 1};
    ed.data.boxes[kAttackBox2][g] = {5, 60, 30, 80, 1};
  }
  ed.st.behaviour_count = 1;
  ed.data.behaviour_step_count[1] = kStepRows - 1;
  for (int k = 1; k < kStepRows; ++k) ed.data.step_frame[static_cast<size_t>(k)][1] = k;
}

void CraftFrameSheetOpen(benchmark::State& state) {
  auto ed = started_bench_editor();
  if (!ed) {
    state.SkipWithError("start-up failed (is data/ beside bench/?)");
    return;
  }
  paint_every_frame(*ed);
  SheetLook look;
  look.line = "Click shows, drag moves, Esc leaves";
  for (auto _ : state) {
    draw_frame_sheet(*ed, look);
    benchmark::DoNotOptimize(ed->gk.layers[kDialogLayer].data());
  }
}
BENCHMARK(CraftFrameSheetOpen)->Unit(benchmark::kMicrosecond);

// Frame 0 dragged to place 41 and back, in turns: the longest rearrangement there is.
void CraftFrameSheetDrag(benchmark::State& state) {
  auto ed = started_bench_editor();
  if (!ed) {
    state.SkipWithError("start-up failed (is data/ beside bench/?)");
    return;
  }
  paint_every_frame(*ed);
  SheetLook look;
  bool back = false;
  for (auto _ : state) {
    back ? drop_sheet_frame(*ed, kFrameCount - 1, 0) : drop_sheet_frame(*ed, 0, kFrameCount - 1);
    back = !back;
    draw_frame_sheet(*ed, look);
    benchmark::DoNotOptimize(ed->gk.layers[kDialogLayer].data());
  }
}
BENCHMARK(CraftFrameSheetDrag)->Unit(benchmark::kMicrosecond);

// The redraw of the view on frame 1 by zoom: 0 plain, 1 with the boxes outlined and a reference
// picture (a pattern over the whole frame) under it, 2 the boxes alone, 3 the picture alone.
void CraftRedrawWithBoxesAndReference(benchmark::State& state) {
  auto ed = started_bench_editor();
  if (!ed) {
    state.SkipWithError("start-up failed (is data/ beside bench/?)");
    return;
  }
  paint_every_frame(*ed);
  ed->st.current_frame = 1;
  ed->st.zoom = static_cast<int>(state.range(0));
  const int aids = static_cast<int>(state.range(1));
  ed->view_aids.boxes = aids == 1 || aids == 2;
  if (aids == 1 || aids == 3) {
    ReferenceImage& ref = ed->view_aids.reference;
    ref.loaded = ref.shown = true;
    ref.shades.resize(static_cast<size_t>(kCellSize * kCellSize));
    for (size_t i = 0; i < ref.shades.size(); ++i) ref.shades[i] = static_cast<uint8_t>(1 + i % 97);
  }
  for (auto _ : state) {
    redraw_canvas_view(*ed);
    benchmark::DoNotOptimize(ed->gk.layers[kUiLayer].data());
  }
}
BENCHMARK(CraftRedrawWithBoxesAndReference)->ArgsProduct({{1, 4}, {0, 1, 2, 3}});

}  // namespace
