// Saving and loading a full document (42 frames of 100 x 100 pixels, every box, 20 behaviours of
// 30 steps): once through the formats alone (in memory) and once on the real disk, where every
// file is written, synced and renamed into place.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <random>

#include "files/enemy_file.h"
#include "files/enemy_file_format.h"

#include "full_enemy.h"
#include "map_disk.h"
#include "scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// The generator has a fixed seed, so each benchmark here works on the same pixels and boxes in
// every run. Layers 4 to 10 hold the 42 frames, six to a layer.
std::unique_ptr<Editor> full_document() {
  auto ed = std::make_unique<Editor>();
  document_reset(*ed);
  std::mt19937 rng(7);
  // The remainder is taken first and its lowest bit then set, so 0 becomes 1 and 6 becomes 7: no
  // pixel is left empty.
  for (int layer = 4; layer <= 10; ++layer)
    for (uint8_t& px : ed->gk.layers[layer]) px = static_cast<uint8_t>(rng() % 256 | 1);
  for (auto& kind : ed->data.boxes)
    for (BoxRecord& box : kind) box = {int(rng() % 100), int(rng() % 100), 99, 99, 1};
  fill_behaviours(*ed);
  ed->document_name = "BENCH";
  return ed;
}

void BM_SaveFullDocumentInMemory(benchmark::State& state) {
  auto ed = full_document();
  MapDisk disk;
  const FileServices services = disk.services();
  for (auto _ : state) {
    // Named afresh each pass, so that every save goes to BENCH whatever the last one left in this
    // field.
    ed->document_name = "BENCH";
    if (!save_document(*ed, services).ok) {
      // SkipWithError does not leave a running loop by itself, hence the break.
      state.SkipWithError("save failed");
      break;
    }
  }
}
BENCHMARK(BM_SaveFullDocumentInMemory)->Unit(benchmark::kMillisecond);

void BM_LoadFullDocumentInMemory(benchmark::State& state) {
  auto ed = full_document();
  MapDisk disk;
  const FileServices services = disk.services();
  // One save fills the map that the timed loads read; if it fails, the skip set here keeps the
  // loop from running at all.
  if (!save_document(*ed, services).ok) state.SkipWithError("save failed");
  for (auto _ : state) {
    ed->document_name = "BENCH";
    if (!load_document(*ed, services).ok) {
      state.SkipWithError("load failed");
      break;
    }
  }
}
BENCHMARK(BM_LoadFullDocumentInMemory)->Unit(benchmark::kMillisecond);

void BM_SaveFullDocumentOnDisk(benchmark::State& state) {
  // Declared first, so it is destroyed last: the relative names land in the scratch directory
  // until the benchmark is done.
  ScratchFolder folder;
  auto ed = full_document();
  for (auto _ : state) {
    ed->document_name = "BENCH";
    if (!save_document(*ed).ok) {
      state.SkipWithError("save failed");
      break;
    }
  }
}
BENCHMARK(BM_SaveFullDocumentOnDisk)->Unit(benchmark::kMillisecond);

void BM_LoadFullDocumentOnDisk(benchmark::State& state) {
  ScratchFolder folder;
  auto ed = full_document();
  // Untimed, since it comes before the loop; only the loads are measured.
  if (!save_document(*ed).ok) state.SkipWithError("save failed");
  for (auto _ : state) {
    ed->document_name = "BENCH";
    if (!load_document(*ed).ok) {
      state.SkipWithError("load failed");
      break;
    }
  }
}
BENCHMARK(BM_LoadFullDocumentOnDisk)->Unit(benchmark::kMillisecond);

}  // namespace
