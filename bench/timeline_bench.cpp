// Speed of the frame commands on a full timeline (frames 0..40 painted, boxes on each, 20
// behaviours of 30 steps), each against the 1 ms a command may take, and of one preview pass
// against the 14 ms of a pass at 70 a second.
// Run: build/dabwick_bench --benchmark_filter='Frame|Preview'
#include <benchmark/benchmark.h>

#include <memory>

#include "core/cells.h"
#include "preview/preview_stage.h"
#include "shell/history.h"
#include "timeline/frame_commands.h"

#include "started_editor.h"

namespace {

constexpr int kPaintedFrames = 41;  // frame 41 left free, so that Insert is not refused

std::unique_ptr<Editor> full_timeline() {
  auto ed = started_bench_editor();
  if (!ed) return ed;
  for (int f = 0; f < kPaintedFrames; ++f) {
    for (int y = 0; y < kCellSize; ++y)
      for (int x = 0; x < kCellSize; ++x) set_cell_pixel(*ed, f, x, y, 1 + (x + y + f) % 200);
    for (auto& kind : ed->data.boxes) kind[static_cast<size_t>(f)] = {1, 2, 50 + f % 40, 60, 1};
  }
  ed->st.behaviour_count = kBehaviourRows - 1;
  for (int b = 1; b < kBehaviourRows; ++b) {
    ed->data.behaviour_step_count[static_cast<size_t>(b)] = kStepRows - 1;
    for (int k = 1; k < kStepRows; ++k) {
      ed->data.step_frame[static_cast<size_t>(k)][static_cast<size_t>(b)] = (k + b) % 40;
      ed->data.step_move_a[static_cast<size_t>(k)][static_cast<size_t>(b)] = 2;
      ed->data.step_move_b[static_cast<size_t>(k)][static_cast<size_t>(b)] = -1;
    }
  }
  return ed;
}

// Runs `command` at frame 20 each iteration; `restore`, untimed, puts the timeline back.
template <typename Command, typename Restore>
void run_frame_command(benchmark::State& state, Command command, Restore restore) {
  auto ed = full_timeline();
  if (!ed) {
    state.SkipWithError("start-up failed (is data/ beside bench/?)");
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(command(*ed).refusal.size());
    state.PauseTiming();
    restore(*ed);
    state.ResumeTiming();
  }
}

constexpr int kAt = 20;

void FrameInsert(benchmark::State& state) {
  run_frame_command(
      state, [](Editor& ed) { return insert_frame(ed, kAt); },
      [](Editor& ed) { delete_frame(ed, kAt); });
}
BENCHMARK(FrameInsert)->Unit(benchmark::kMicrosecond);

void FrameDuplicate(benchmark::State& state) {
  run_frame_command(
      state, [](Editor& ed) { return duplicate_frame(ed, kAt); },
      [](Editor& ed) { delete_frame(ed, kAt + 1); });
}
BENCHMARK(FrameDuplicate)->Unit(benchmark::kMicrosecond);

// The frame deleted is put back by an insert (its pixels need not come back to time the next).
void FrameDelete(benchmark::State& state) {
  run_frame_command(
      state, [](Editor& ed) { return delete_frame(ed, kAt); },
      [](Editor& ed) { insert_frame(ed, kAt); });
}
BENCHMARK(FrameDelete)->Unit(benchmark::kMicrosecond);

void FrameMove(benchmark::State& state) {
  run_frame_command(
      state, [](Editor& ed) { return move_frame(ed, kAt, 1); }, [](Editor&) {});
}
BENCHMARK(FrameMove)->Unit(benchmark::kMicrosecond);

void FrameBoxesToNext(benchmark::State& state) {
  run_frame_command(
      state, [](Editor& ed) { return copy_boxes_to_next(ed, kAt); }, [](Editor&) {});
}
BENCHMARK(FrameBoxesToNext)->Unit(benchmark::kMicrosecond);

// Looks at all 42 frames for painted pixels.
void FrameBoxesToPainted(benchmark::State& state) {
  run_frame_command(
      state, [](Editor& ed) { return copy_boxes_to_painted(ed, kAt); }, [](Editor&) {});
}
BENCHMARK(FrameBoxesToPainted)->Unit(benchmark::kMicrosecond);

// The key as the user meets it: the command and the history's record of it, one change over
// every frame that moved.
void FrameInsertRecorded(benchmark::State& state) {
  auto ed = full_timeline();
  if (!ed) {
    state.SkipWithError("start-up failed (is data/ beside bench/?)");
    return;
  }
  note_changes(*ed);
  for (auto _ : state) {
    insert_frame(*ed, kAt);
    ed->history.maybe_changed = true;
    note_changes(*ed);
    state.PauseTiming();
    delete_frame(*ed, kAt);
    ed->history.maybe_changed = true;
    note_changes(*ed);
    state.ResumeTiming();
  }
}
BENCHMARK(FrameInsertRecorded)->Unit(benchmark::kMicrosecond);

// One pass of the preview draws the whole stage, at scale 1 and 2, with checks and boxes.
void PreviewStage(benchmark::State& state) {
  auto ed = full_timeline();
  if (!ed) {
    state.SkipWithError("start-up failed (is data/ beside bench/?)");
    return;
  }
  const Stage stage = sized_stage(320, 200, static_cast<int>(state.range(0)));
  Walk walk = start_walk(*ed, 1, stage);
  const StageLook look{true, true};
  for (auto _ : state) {
    benchmark::DoNotOptimize(draw_stage(*ed, stage, walk, look).pixels.data());
    end_step(*ed, walk, stage);
  }
}
BENCHMARK(PreviewStage)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
