// Speed of the undo history: what recording costs over a brush stroke, set against a main-loop
// pass, and undo and redo of a change to every frame, against one frame of 14 ms.
// Run: build/dabwick_bench --benchmark_filter='History|LoopPass'
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <filesystem>
#include <memory>

#include "core/cells.h"
#include "core/zones.h"
#include "shell/history.h"

#include "started_editor.h"

namespace {

// What the history costs a brush stroke: each held pass a note of the frame it may change, and
// the stroke's end a comparison of that frame with the baseline and a copy of its changed rows.
// Over a stroke of N passes the cost per pass is HeldPass + StrokeEnd / N.
void HistoryHeldPass(benchmark::State& state) {
  auto ed = started_bench_editor();
  if (!ed) {
    state.SkipWithError("start-up failed (is data/ beside bench/?)");
    return;
  }
  note_changes(*ed);
  ed->press.press_zone = kZoneCanvas;
  ed->st.mouse_buttons = 1;
  for (auto _ : state) {
    note_changes(*ed);
    note_pass(*ed);
  }
}
BENCHMARK(HistoryHeldPass);

void HistoryStrokeEnd(benchmark::State& state) {
  auto ed = started_bench_editor();
  if (!ed) {
    state.SkipWithError("start-up failed (is data/ beside bench/?)");
    return;
  }
  note_changes(*ed);
  int colour = 1;
  for (auto _ : state) {
    // A stroke across the frame's middle rows.
    fill_cell_rect(*ed, 0, 10, 45, 90, 54, colour);
    ed->history.touched[0] = true;
    ed->st.mouse_buttons = 0;
    note_changes(*ed);
    colour = colour % 200 + 1;
  }
}
BENCHMARK(HistoryStrokeEnd);

// Undo then redo of one change that filled every frame.
void HistoryUndoRedoEveryFrame(benchmark::State& state) {
  auto ed = started_bench_editor();
  if (!ed) {
    state.SkipWithError("start-up failed (is data/ beside bench/?)");
    return;
  }
  note_changes(*ed);
  for (int f = 0; f < kFrameCount; ++f) fill_cell_rect(*ed, f, 0, 0, 99, 99, 1 + f);
  ed->history.maybe_changed = true;
  note_changes(*ed);
  for (auto _ : state) {
    undo(*ed);
    redo(*ed);
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(HistoryUndoRedoEveryFrame)->Unit(benchmark::kMillisecond);

}  // namespace

// What one step costs the memory: the heap it takes (measured) and what the budget counts, for
// a one-pixel dab, a box edit (a step of data only) and a dab with a box edit. The guide's
// figure of the dabs that fit in 64 MB is 64 MB / heap_per_step of the first.
// Run: build/dabwick_bench --benchmark_filter=HistoryStepBytes
void HistoryStepBytes(benchmark::State& state) {
  auto ed = started_bench_editor();
  if (!ed) {
    state.SkipWithError("start-up failed (is data/ beside bench/?)");
    return;
  }
  const bool pixel = state.range(0) != 1, data = state.range(0) != 0;
  constexpr int kSteps = 2000;
  note_changes(*ed);
  size_t heap = 0, counted = 0;
  int pass = 0;
  for (auto _ : state) {
    ++pass;  // each pass paints colours the last one did not
    ed->history.steps.clear();
    ed->history.position = 0;
    ed->history.bytes = 0;
    const size_t heap_before = mallinfo2().uordblks;
    for (int n = 0; n < kSteps; ++n) {
      const int x = n % 100, y = n / 100 % 100;
      if (pixel) fill_cell_rect(*ed, 0, x, y, x, y, 1 + (n + pass) % 200);
      if (data) ed->data.boxes[kHitBox1][0].x0 = (n + pass) % 100;
      ed->history.maybe_changed = true;
      note_changes(*ed);
    }
    heap = mallinfo2().uordblks - heap_before;
    counted = ed->history.bytes;
  }
  state.counters["heap_per_step"] = static_cast<double>(heap) / kSteps;
  state.counters["counted_per_step"] = static_cast<double>(counted) / kSteps;
  state.counters["steps_in_64MB"] = (64.0 * 1024 * 1024) / (static_cast<double>(heap) / kSteps);
}
BENCHMARK(HistoryStepBytes)->ArgName("dab0_box1_both2")->DenseRange(0, 2)->Iterations(3);
