// Speed of the undo history: what recording costs over a brush stroke, set against a main-loop
// pass, and undo and redo of a change to every frame, against one frame of 14 ms.
// Run: build/dabwick_bench --benchmark_filter='History|LoopPass'
#include <benchmark/benchmark.h>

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
