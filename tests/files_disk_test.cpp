// Saving and loading on the real disk, in a scratch directory: the files that appear, a folder
// whose name differs in case, files of the user's in the frame folder, a write-protected folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "files/enemy_file.h"
#include "files/settings_file.h"
#include "support.h"

namespace {

namespace fs = std::filesystem;

// Frame f gets rows 10 to 29 and columns 5 to 24 + f, so its block is 20 + f wide and 20 high:
// frame 0 is 20 x 20, frame 2 is 22 x 20. Pixels outside the block keep what they held.
void paint(Editor& ed, int frames, int colour) {
  for (int f = 0; f < frames; ++f)
    for (int y = 10; y < 30; ++y)
      for (int x = 5; x < 25 + f; ++x) set_frame_px(ed, f, x, y, colour);
}

}  // namespace

TEST(FilesDisk, SaveAndLoadBack) {
  ScratchDir dir(false);
  auto ed = std::make_unique<Editor>();
  paint(*ed, 3, 77);
  // The box belongs to frame 2, the last one painted, because boxes of frames past the first empty
  // one are not saved.
  ed->data.boxes[kHitBox2][2] = {1, 2, 3, 4, 5};
  // The extension is dropped on saving, so both the folder and the enemy file take the base GHOST.
  ed->document_name = "GHOST.OLD";
  ASSERT_TRUE(save_document(*ed).ok);
  EXPECT_EQ(names_in(dir.path()), (std::set<std::string>{"GHOST", "GHOST.kve"}));
  EXPECT_EQ(names_in(fs::path(dir.path()) / "GHOST"),
            (std::set<std::string>{"a0.spr", "a1.spr", "a2.spr"}));
  EXPECT_EQ(file_bytes(fs::path(dir.path()) / "GHOST" / "a0.spr").size(), 7u + 4 + 20 * 20);

  auto loaded = std::make_unique<Editor>();
  loaded->document_name = "GHOST";
  ASSERT_TRUE(load_document(*loaded).ok);
  // Frame 2 fills columns 5 to 26, so (26, 29) is its last corner and (27, 29) lies just outside;
  // a block restored one pixel too wide or shifted would show here.
  EXPECT_EQ(frame_pixel(*loaded, 2, 26, 29), 77);
  EXPECT_EQ(frame_pixel(*loaded, 2, 27, 29), 0);
  EXPECT_EQ(loaded->data.boxes[kHitBox2][2].value, 5);
}

TEST(FilesDisk, UsesTheFolderWhateverItsCaseAndKeepsTheUsersFiles) {
  ScratchDir dir(false);
  const fs::path folder = fs::path(dir.path()) / "bat";
  fs::create_directory(folder);
  std::ofstream(folder / "readme.txt") << "mine";
  // Two frames give only a0 and a1, so a5.spr is a leftover image that the save must remove, while
  // readme.txt has no image name and stays.
  std::ofstream(folder / "a5.spr") << "stale";
  auto ed = std::make_unique<Editor>();
  paint(*ed, 2, 3);
  ed->document_name = "BAT";
  ASSERT_TRUE(save_document(*ed).ok);
  EXPECT_EQ(names_in(folder), (std::set<std::string>{"a0.spr", "a1.spr", "readme.txt"}));
  EXPECT_FALSE(fs::exists(fs::path(dir.path()) / "BAT"));
}

TEST(FilesDisk, WriteProtectedFolderLeavesTheOldDocument) {
  if (geteuid() == 0) GTEST_SKIP() << "write protection does not stop the superuser";
  ScratchDir dir(false);
  auto ed = std::make_unique<Editor>();
  paint(*ed, 2, 9);
  ed->document_name = "BAT";
  ASSERT_TRUE(save_document(*ed).ok);
  const fs::path folder = fs::path(dir.path()) / "BAT";
  const auto old_image = file_bytes(folder / "a0.spr");
  const auto old_file = file_bytes(fs::path(dir.path()) / "BAT.kve");
  // Without the write bit the old images can still be listed and read, but no file can be created,
  // renamed or deleted in the folder.
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  paint(*ed, 4, 10);
  EXPECT_FALSE(save_document(*ed).ok);
  // Deleting the folder's entries needs the write bit again.
  fs::permissions(folder, fs::perms::owner_all);
  EXPECT_EQ(file_bytes(folder / "a0.spr"), old_image);
  EXPECT_EQ(file_bytes(fs::path(dir.path()) / "BAT.kve"), old_file);
  EXPECT_EQ(names_in(folder), (std::set<std::string>{"a0.spr", "a1.spr"}));
  EXPECT_EQ(names_in(dir.path()), (std::set<std::string>{"BAT", "BAT.kve"}));
}

TEST(FilesDisk, SettingsRewrittenInPlace) {
  ScratchDir dir(false);
  std::ofstream(fs::path(dir.path()) / kSettingsFile, std::ios::binary) << "ENEMY.TXT\r\n 5 \r\n";
  std::ofstream(fs::path(dir.path()) / "ENEMY.TXT", std::ios::binary) << " 1 \r\n  Speed\r\n";
  auto ed = std::make_unique<Editor>();
  ed->startup_phase = 1;
  // FAIL returns from the lambda only, so the checks below still run after a reported error.
  read_settings(*ed, system_file_services(), [](int code) { FAIL() << "error " << code; });
  EXPECT_EQ(ed->st.frame_delay, 5);
  // Entries count from 1, and the blanks before the name are stripped.
  EXPECT_EQ(ed->data.name_list[1], "Speed");
  ed->st.frame_delay = 4;
  write_settings_file(*ed);
  const std::string expected = "ENEMY.TXT\r\n 4 \r\n";
  EXPECT_EQ(file_bytes(fs::path(dir.path()) / kSettingsFile),
            std::vector<uint8_t>(expected.begin(), expected.end()));
  EXPECT_EQ(names_in(dir.path()), (std::set<std::string>{"ENEMY.TXT", kSettingsFile}));
}
