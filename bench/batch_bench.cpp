// The batch commands on a full enemy (42 painted frames of 100 x 100, every box, 20 behaviours
// of 30 steps): check, the exports, and the import of a 42-frame sheet with its JSON. Once
// through the formats and the codecs alone (an in-memory disk) and, for check and the sheet
// export, on the real disk, where every output is written, synced and renamed into place.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>

#include "exchange/enemy_check.h"
#include "exchange/enemy_export.h"
#include "exchange/enemy_import.h"
#include "exchange/enemy_pictures.h"
#include "exchange/exchange.h"
#include "files/enemy_file.h"
#include "platform/file_identity.h"
#include "platform/gif_image.h"

#include "full_enemy.h"
#include "map_disk.h"
#include "scratch_folder.h"

namespace {

namespace fs = std::filesystem;

Palette bench_palette() {
  Palette p;
  for (int i = 0; i < 256; ++i)
    p.entries[i] = {int16_t(i % 64), int16_t((i / 4) % 64), int16_t(63 - i % 64)};
  return p;
}

// Every name its own file: the identity of a name is the name.
std::string same_name(const std::string& name, bool) { return name; }

ExportRequest sheet_request() {
  ExportRequest r;
  r.enemy = "BENCH.kve";
  r.kind = ExportKind::sheet;
  r.output = "BENCH.png";
  r.data = "BENCH.json";
  r.columns = 7;
  r.palette = bench_palette();
  return r;
}

// The full enemy saved as BENCH through `disk`.
void save_full_enemy(benchmark::State& state, const FileServices& disk) {
  auto ed = full_enemy();
  if (!save_document(*ed, disk).ok) state.SkipWithError("save failed");
}

// The full enemy saved and exported as a sheet with its JSON, and the import that brings that
// sheet back as BACK.
ImportRequest exported_sheet_request(benchmark::State& state, const FileServices& disk) {
  save_full_enemy(state, disk);
  if (!export_enemy(disk, same_name, sheet_request()).error.empty())
    state.SkipWithError("export failed");
  ImportRequest r;
  r.input = "BENCH.png";
  r.data = "BENCH.json";
  r.enemy = "BACK.kve";
  r.force = true;
  r.palette = bench_palette();
  return r;
}

void BM_CheckFullEnemyInMemory(benchmark::State& state) {
  MapDisk disk;
  const FileServices services = disk.services();
  save_full_enemy(state, services);
  for (auto _ : state) benchmark::DoNotOptimize(check_enemy(services, "BENCH.kve"));
}
BENCHMARK(BM_CheckFullEnemyInMemory)->Unit(benchmark::kMillisecond);

void BM_CheckFullEnemyOnDisk(benchmark::State& state) {
  ScratchFolder folder;
  const FileServices services = system_file_services();
  save_full_enemy(state, services);
  for (auto _ : state) benchmark::DoNotOptimize(check_enemy(services, "BENCH.kve"));
}
BENCHMARK(BM_CheckFullEnemyOnDisk)->Unit(benchmark::kMillisecond);

void BM_ExportSheetAndDataInMemory(benchmark::State& state) {
  MapDisk disk;
  const FileServices services = disk.services();
  save_full_enemy(state, services);
  const ExportRequest r = sheet_request();
  for (auto _ : state)
    if (!export_enemy(services, same_name, r).error.empty()) state.SkipWithError("export failed");
  state.counters["png_bytes"] = static_cast<double>(disk.files["BENCH.png"].size());
  state.counters["json_bytes"] = static_cast<double>(disk.files["BENCH.json"].size());
}
BENCHMARK(BM_ExportSheetAndDataInMemory)->Unit(benchmark::kMillisecond);

void BM_ExportSheetAndDataOnDisk(benchmark::State& state) {
  FileIdentities kept;
  const FileIdentity disk_identity = [&kept](const std::string& name, bool output) {
    return file_identity(kept, name, output);
  };
  ScratchFolder folder;
  const FileServices services = system_file_services();
  save_full_enemy(state, services);
  const ExportRequest r = sheet_request();
  for (auto _ : state)
    if (!export_enemy(services, disk_identity, r).error.empty())
      state.SkipWithError("export failed");
}
BENCHMARK(BM_ExportSheetAndDataOnDisk)->Unit(benchmark::kMillisecond);

void BM_ExportFramesInMemory(benchmark::State& state) {
  MapDisk disk;
  const FileServices services = disk.services();
  save_full_enemy(state, services);
  ExportRequest r = sheet_request();
  r.kind = ExportKind::frames;
  r.output = "BENCH-{frame}.png";
  r.columns = 0;
  for (auto _ : state)
    if (!export_enemy(services, same_name, r).error.empty()) state.SkipWithError("export failed");
}
BENCHMARK(BM_ExportFramesInMemory)->Unit(benchmark::kMillisecond);

// Behaviour 1 (thirty steps, frames 1..30) and, with 0, every frame 0..41.
void BM_ExportGifInMemory(benchmark::State& state) {
  MapDisk disk;
  const FileServices services = disk.services();
  save_full_enemy(state, services);
  ExportRequest r = sheet_request();
  r.kind = ExportKind::gif;
  r.output = "BENCH.gif";
  r.data.clear();
  r.columns = 0;
  r.behaviour = static_cast<int>(state.range(0));
  for (auto _ : state)
    if (!export_enemy(services, same_name, r).error.empty()) state.SkipWithError("export failed");
}
BENCHMARK(BM_ExportGifInMemory)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The GIF encoder alone on the thirty frames of that animation, by 1, 2 and 4 threads.
void BM_EncodeGifOfThirtyFrames(benchmark::State& state) {
  auto ed = full_enemy();
  std::vector<GifFrame> frames;
  for (int f = 1; f <= kMaxSteps; ++f) frames.push_back({frame_picture(*ed, f, 1), 4});
  const Palette8 palette = widened_palette(bench_palette());
  std::vector<uint8_t> out;
  std::string error;
  for (auto _ : state)
    if (!encode_gif(frames, palette, out, error, static_cast<unsigned>(state.range(0))))
      state.SkipWithError("encoding failed");
  state.counters["gif_bytes"] = static_cast<double>(out.size());
}
BENCHMARK(BM_EncodeGifOfThirtyFrames)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_ImportSheetAndDataInMemory(benchmark::State& state) {
  MapDisk disk;
  const FileServices services = disk.services();
  ImportRequest r = exported_sheet_request(state, services);
  for (auto _ : state)
    if (!import_enemy(services, same_name, r).error.empty()) state.SkipWithError("import failed");
  if (disk.files["BACK.kve"] != disk.files["BENCH.kve"]) state.SkipWithError("not the same enemy");
}
BENCHMARK(BM_ImportSheetAndDataInMemory)->Unit(benchmark::kMillisecond);

void BM_ImportRgbaSheetInMemory(benchmark::State& state) {
  MapDisk disk;
  const FileServices services = disk.services();
  // Another palette than the sheet's: every pixel goes through the colour match.
  ImportRequest r = exported_sheet_request(state, services);
  r.palette.entries[255].r = 1;
  for (auto _ : state)
    if (!import_enemy(services, same_name, r).error.empty()) state.SkipWithError("import failed");
}
BENCHMARK(BM_ImportRgbaSheetInMemory)->Unit(benchmark::kMillisecond);

}  // namespace
