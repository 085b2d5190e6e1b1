// What else Save and Open do beside the files: an editor holds the enemy it has open and is
// told when another editor has it open; Save As takes the recovery copy's name along, and a
// save removes the copy before it returns.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/editor.h"
#include "files/document_commands.h"
#include "files/document_hold.h"
#include "files/enemy_file.h"
#include "files/recovery.h"
#include "files_memory_disk.h"
#include "menu_script.h"
#include "support.h"

namespace fs = std::filesystem;

namespace {

// The two lines of the notice, centred in the wide box as every notice is.
bool tells_open_elsewhere(const Editor& ed) {
  const std::string lines[] = {"BAT.KVE is open", "in another editor"};
  for (int i = 0; i < 2; ++i) {
    const int width = static_cast<int>(lines[i].size()) * 8;
    if (!shows_text(ed, kDialogLayer, lines[i], 160 - width / 2, 80 + 9 * i, kColourWhite))
      return false;
  }
  return true;
}

void save_bat() {
  auto ed = std::make_unique<Editor>();
  set_frame_px(*ed, 0, 5, 5, 9);
  ed->document_name = "BAT";
  ASSERT_TRUE(save_document(*ed).ok);
}

// Opened (by File > Open) while another editor has BAT open: the notice; once that editor has
// let go (it opened another enemy, or ended), none.
TEST(SaveHold, OpeningAnEnemyAnotherEditorHasOpenSaysSo) {
  ScratchDir dir;
  save_bat();
  const std::string open_bat = kKeyPastTitle + choose(kFileMenuX, 2) + typed("bat\r") + "wait 3\n";
  auto other = started_editor();
  ASSERT_TRUE(open_named(*other, "BAT"));
  EXPECT_TRUE(other->document_hold.held());

  auto ed = std::make_unique<Editor>();
  ASSERT_EQ(run_headless(open_bat, ed.get()), 0);
  EXPECT_EQ(ed->document_name, "BAT");
  EXPECT_TRUE(tells_open_elsewhere(*ed));

  other->document_name.clear();
  EXPECT_FALSE(hold_document(*other));
  EXPECT_FALSE(other->document_hold.held());
  ASSERT_EQ(run_headless(open_bat, ed.get()), 0);
  EXPECT_EQ(ed->document_name, "BAT");
  EXPECT_FALSE(tells_open_elsewhere(*ed));
}

// The recovery copy of an editor started with copies kept under `copies`, written now.
std::unique_ptr<Editor> editor_with_copy(const std::string& copies, QueueBackend& input) {
  auto ed = started_editor();
  ed->gk.backend = &input;
  start_recovery(*ed, copies);
  set_frame_px(*ed, 0, 50, 40, 47);
  ed->document_name = "BAT";
  ed->history.unsaved = true;
  ed->history.changes = 1;
  write_recovery_copy_now(*ed);
  return ed;
}

std::string copy_info(const Editor& ed) {
  std::ifstream in(ed.recovery.folder + "/g" + std::to_string(ed.recovery.generation) +
                   "/info.txt");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int generations_left(const Editor& ed) {
  int found = 0;
  for (const auto& e : fs::directory_iterator(ed.recovery.folder))
    found += e.is_directory() && e.path().filename().string()[0] == 'g';
  return found;
}

TEST(SaveHold, SaveAsTakesTheCopysNameAlongOrBackAndASaveRemovesTheCopyAtOnce) {
  ScratchDir dir;
  const std::string here = "\\" + current_directory() + "\\";
  QueueBackend input;  // no input: the notice of a failed save ends the run
  auto ed = editor_with_copy(dir.path() + "/copies", input);
  ASSERT_NE(copy_info(*ed).find("name=" + here + "BAT\n"), std::string::npos) << copy_info(*ed);

  // A Save As that fails (a full disk) leaves the copy named as the document still is.
  MemoryDisk full;
  full.writes_before_failure = 0;
  EXPECT_THROW(save_named(*ed, "KEEP", true, full.services()), ScriptEnded);
  EXPECT_EQ(ed->document_name, "BAT");
  EXPECT_NE(copy_info(*ed).find("name=" + here + "BAT\n"), std::string::npos) << copy_info(*ed);

  // One that works: the copy is gone when it returns, before the main loop runs again.
  ASSERT_TRUE(save_named(*ed, "KEEP", true));
  EXPECT_EQ(generations_left(*ed), 0);
  EXPECT_FALSE(ed->recovery.copy_present);
  end_recovery(*ed, false);
}

// The copy is renamed before the save's first file is written, so a kill at any moment of the
// save leaves a copy that names where Save As was sending the work.
TEST(SaveHold, TheCopyIsRenamedBeforeTheSaveWritesAnything) {
  ScratchDir dir;
  const std::string here = "\\" + current_directory() + "\\";
  QueueBackend input;
  auto ed = editor_with_copy(dir.path() + "/copies", input);
  MemoryDisk disk;
  std::string info_at_first_write;
  FileServices watched = disk.services();
  const FileServices inner = watched;
  watched.write_temp = [&](const std::string& p, const std::vector<uint8_t>& b, std::string& t) {
    if (info_at_first_write.empty()) info_at_first_write = copy_info(*ed);
    return inner.write_temp(p, b, t);
  };
  ASSERT_TRUE(save_named(*ed, "KEEP", true, watched));
  EXPECT_NE(info_at_first_write.find("name=" + here + "KEEP\n"), std::string::npos)
      << info_at_first_write;
  end_recovery(*ed, false);
}

}  // namespace
