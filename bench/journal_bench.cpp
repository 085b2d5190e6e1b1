// Checking the journal a save cut short left, as every reader of an enemy does before it acts on
// it: reading it and making sure it names only files of its own enemy. The journal is the
// longest a save of every frame writes (42 images and the enemy file, names of 200 bytes), and
// the longest one a reader takes at all (kJournalLimit). Each must cost well under a millisecond.
// And resolving a path far longer than any that exists.
#include <benchmark/benchmark.h>

#include <string>

#include "core/game_data.h"
#include "files/save_journal.h"
#include "platform/directory.h"

namespace {

const std::string kFolder = "GAMES\\MODS\\";

// A save of every frame of an enemy whose base name has `base_length` bytes.
SaveJournal full_save(size_t base_length) {
  const std::string base(base_length, 'b');
  SaveJournal j;
  for (int f = 0; f < kFrameCount; ++f)
    j.files.push_back({"GAMES/MODS/" + base + "/.a" + std::to_string(f) + ".s~k3x9",
                       kFolder + base + "\\a" + std::to_string(f) + ".spr", 64011,
                       0x0123456789abcdefu});
  j.files.push_back({"GAMES/MODS/." + base + ".k~p01q", kFolder + base + ".kve", 400000, 7});
  return j;
}

void BM_CheckFullSaveJournal(benchmark::State& state) {
  const size_t base_length = 200;
  const std::vector<uint8_t> bytes = journal_bytes(full_save(base_length), kFolder);
  const DocumentNames names = document_names(kFolder + std::string(base_length, 'b'));
  const FileServices disk;
  for (auto _ : state) {
    SaveJournal journal;
    const bool own = read_journal(bytes, kFolder, journal) && names_own_files(disk, journal, names);
    if (!own) {
      state.SkipWithError("the journal did not read as its enemy's own");
      break;
    }
    benchmark::DoNotOptimize(journal);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_CheckFullSaveJournal)->Unit(benchmark::kMicrosecond);

// As long as a journal may be, of stale lines: read whole, then found not the enemy's own.
void BM_CheckLongestJournal(benchmark::State& state) {
  SaveJournal j;
  const size_t line = std::string("stale OTHER\\a1.spr\n").size();
  const size_t first_and_last = std::string("dabwick save journal\nend 0123456789abcdef\n").size();
  j.stale.assign((kJournalLimit - first_and_last) / line, kFolder + "OTHER\\a1.spr");
  const std::vector<uint8_t> bytes = journal_bytes(j, kFolder);
  const DocumentNames names = document_names(kFolder + "BAT");
  const FileServices disk;
  for (auto _ : state) {
    SaveJournal journal;
    const bool own = read_journal(bytes, kFolder, journal) && names_own_files(disk, journal, names);
    if (own || journal.stale.empty()) {
      state.SkipWithError("the journal did not read, or read as BAT's own");
      break;
    }
    benchmark::DoNotOptimize(journal);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_CheckLongestJournal)->Unit(benchmark::kMicrosecond);

// A path of 400 KB (200,000 components, none there): resolved in time linear in its length,
// as a journal's or a command line's path is.
void BM_ResolveLongPath(benchmark::State& state) {
  std::string path;
  for (int i = 0; i < 200000; ++i) path += "a\\";
  path += "bat.kve";
  for (auto _ : state) benchmark::DoNotOptimize(resolve_path(path));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * path.size()));
}
BENCHMARK(BM_ResolveLongPath)->Unit(benchmark::kMillisecond);

}  // namespace
