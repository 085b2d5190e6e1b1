// Writes the fuzzers' seed corpus: valid enemy files and frame images made by the saver. Run on
// purpose only, after a change of the formats:
//   build/dabwick_tests --gtest_also_run_disabled_tests --gtest_filter='FilesFuzzSeeds.*'
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "files/enemy_file.h"
#include "files/enemy_file_format.h"
#include "files_memory_disk.h"
#include "support.h"

namespace {

namespace fs = std::filesystem;

void write_seed(const fs::path& folder, const std::string& name,
                const std::vector<uint8_t>& bytes) {
  fs::create_directories(folder);
  std::ofstream out(folder / name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A document with a little of everything: frames of several sizes, boxes, behaviours with and
// without a second text, steps and named values.
void seed_document(Editor& ed, int frames) {
  document_reset(ed);
  for (int f = 0; f < frames; ++f)
    for (int y = f; y < 100 - f; y += 1 + f % 3)
      for (int x = 2 * f % 100; x < 100; x += 1 + f % 5) set_frame_px(ed, f, x, y, 16 + f);
  for (int f = 0; f < frames; ++f)
    for (int kind = 0; kind < 4; ++kind) ed.data.boxes[kind][f] = {kind, f, 99 - f, 50, f % 100};
  ed.st.behaviour_count = std::min(frames, kMaxBehaviours);
  for (int b = 1; b <= ed.st.behaviour_count; ++b) {
    ed.data.behaviour_text_a[b] = "walk " + std::to_string(b);
    ed.data.behaviour_text_b[b] = b % 2 ? "" : "B";
    for (auto& extra : ed.data.behaviour_extra) extra[b] = b / 4.0f;
    ed.data.behaviour_step_count[b] = b % (kMaxSteps + 1);
    for (int k = 1; k <= ed.data.behaviour_step_count[b]; ++k) {
      ed.data.step_frame[k][b] = k % frames;
      ed.data.step_move_a[k][b] = k % 19 - 9;
    }
  }
  for (int i = 1; i <= kNamedValueCount; ++i) ed.data.named_values[i] = i;
}

}  // namespace

TEST(FilesFuzzSeeds, DISABLED_WriteSeedCorpus) {
  const fs::path corpus = fs::path(DABWICK_DATA_DIR) / ".." / "tests" / "fuzz" / "corpus";
  for (int frames : {0, 1, 3, 42}) {
    auto ed = std::make_unique<Editor>();
    seed_document(*ed, frames);
    ed->document_name = "SEED";
    MemoryDisk disk;
    ASSERT_TRUE(save_document(*ed, disk.services()).ok);
    const std::string name = "doc" + std::to_string(frames);
    write_seed(corpus / "fuzz_enemy_file", name + ".kve", disk.files["SEED.kve"]);
    if (frames < kFrameCount) continue;  // the frames of smaller documents are the same
    for (int f : {0, 1, 2, 41})
      write_seed(corpus / "fuzz_frame_image", name + "_a" + std::to_string(f) + ".spr",
                 disk.files[frame_image_path(document_names("SEED"), f)]);
  }
}
