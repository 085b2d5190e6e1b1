// The recovery copy follows every change at once, held strokes included, and keeps the work when
// the disk does not: a copy that fails leaves the one before it offered, is tried again each
// second and is reported; the program ends with status 1 when a signal finds no copy written.
// In-process editors write synchronously, as a headless run does, so frame counts mean what
// they say.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "files/enemy_file.h"
#include "files/recovery.h"
#include "files_memory_disk.h"
#include "menu_script.h"
#include "shell/history.h"
#include "support.h"

namespace fs = std::filesystem;

namespace {

const std::string kRest = "wait 75\n";  // more than the second between copies
const std::string kYes = click(115, 112) + "wait 3\n";

std::string dab(int x, int y) { return click(x + 1, y + 1) + "wait 1\n"; }  // frame pixel (x, y)

// The generations under `root` that were written to their end (they hold their info file).
std::vector<fs::path> whole_copies(const fs::path& root) {
  std::vector<fs::path> found;
  if (!fs::exists(root)) return found;
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (e.path().filename() == "info.txt") found.push_back(e.path().parent_path());
  std::sort(found.begin(), found.end());
  return found;
}

// Frame 0's pixel (x, y) in a copy, or -1 when the copy does not read.
int copy_pixel(const fs::path& copy, int x, int y) {
  auto probe = std::make_unique<Editor>();
  probe->document_name = (copy / "copy").string();
  if (!load_document(*probe).ok) return -1;
  return frame_pixel(*probe, 0, x, y);
}

std::string info_of(const fs::path& copy) {
  const std::vector<uint8_t> bytes = file_bytes(copy / "info.txt");
  return {bytes.begin(), bytes.end()};
}

// The real disk, with writes and renames that can be made to fail: the whole disk full, or the
// n-th call from now on.
struct FailingDisk {
  struct State {
    bool full = false;
    int fail_write = -1, fail_commit = -1;
  };
  std::shared_ptr<State> state = std::make_shared<State>();
  FileServices services() const {
    FileServices disk = system_file_services();
    const FileServices real = disk;
    auto s = state;
    disk.write_temp = [real, s](const std::string& p, const std::vector<uint8_t>& b,
                                std::string& t) {
      t.clear();
      if (s->full || s->fail_write-- == 0) return static_cast<int>(kDiskFull);
      return real.write_temp(p, b, t);
    };
    disk.commit = [real, s](const std::string& t, const std::string& p) {
      if (s->fail_commit-- == 0) return static_cast<int>(kPathFileAccess);
      return real.commit(t, p);
    };
    return disk;
  }
};

class RecoveryCopies : public ::testing::Test {
 protected:
  ScratchDir dir;
  fs::path root = fs::path(dir.path()) / "copies";
  FailingDisk disk;
  std::unique_ptr<Editor> ed = started_editor();

  void SetUp() override {
    start_recovery(*ed, root.string(), true, disk.services());
    play(*ed, "wait 1\n");
  }
  void TearDown() override { end_recovery(*ed, true); }
  fs::path newest() const {
    const auto copies = whole_copies(root);
    return copies.empty() ? fs::path() : copies.back();
  }
  // The editor is gone as a crash would leave it; a headless run offers what it left.
  int next_start(const std::string& script) {
    end_recovery(*ed, false);
    const fs::path file = fs::path(dir.path()) / "script.txt";
    std::ofstream(file) << kKeyPastTitle << "wait 2\n" << script;
    return run_binary("--headless --script " + file.string() + " --recovery " + root.string())
        .status;
  }
  int saved_pixel(const std::string& name, int x, int y) {
    auto other = started_editor();
    other->document_name = name;
    if (!load_document(*other).ok) return -1;
    return frame_pixel(*other, 0, x, y);
  }
};

// A held stroke reaches the copy while it is held, at most a second behind; the signal path
// writes it as it stands.
TEST_F(RecoveryCopies, AHeldStrokeReachesTheCopyWhileHeld) {
  std::string stroke = move_to(11, 51) + "down left\n";
  for (int x = 12; x <= 91; ++x) stroke += move_to(x, 51);  // 80 frames, one pixel a frame
  play(*ed, stroke);
  ASSERT_EQ(ed->history.position, 0u) << "the stroke is not a step before its release";
  const fs::path copy = newest();
  ASSERT_FALSE(copy.empty());
  EXPECT_EQ(copy_pixel(copy, 10, 50), 47);
  EXPECT_EQ(copy_pixel(copy, 75, 50), 47) << "the copy is at most a second behind the hand";
  EXPECT_EQ(write_recovery_copy_now(*ed), "");
  EXPECT_EQ(copy_pixel(newest(), 90, 50), 47) << "written as the stroke stands";
}

// Input that changes nothing writes no new copy; a floating selection is written, and written
// again once it is cancelled.
TEST_F(RecoveryCopies, OnlyInputThatChangesTheEnemyWritesACopy) {
  play(*ed, dab(20, 20) + kRest);
  const int generation = ed->recovery.generation;
  play(*ed, "keydown 42\n" + kRest + kRest + "keyup 42\n" + click(55, 144) + kRest);
  EXPECT_EQ(ed->recovery.generation, generation) << "Shift held and a colour chosen";
  // The dab lifted and nudged one pixel right: the copy shows it moved.
  play(*ed, click(116, 27) + move_to(16, 16) + "down left\n" + move_to(26, 26) +
                "up left\nwait 2\nkeydown 77\nwait 1\nkeyup 77\n" + kRest);
  ASSERT_EQ(ed->st.selection_active, 1);
  EXPECT_EQ(copy_pixel(newest(), 21, 20), 47);
  EXPECT_EQ(copy_pixel(newest(), 20, 20), 0);
  play(*ed, "keydown 29\nkeydown 44\nwait 1\nkeyup 44\nkeyup 29\n" + kRest);
  ASSERT_EQ(ed->st.selection_active, 0);
  EXPECT_EQ(copy_pixel(newest(), 20, 20), 47) << "the cancel reaches the copy";
  EXPECT_EQ(copy_pixel(newest(), 21, 20), 0);
}

// Each generation goes through the file services as a Save does: every file synced before its
// rename, and the info file renamed last, so a copy cut short is never taken for whole.
TEST_F(RecoveryCopies, TheWriterSyncsThroughTheFileServicesAndRenamesTheInfoLast) {
  end_recovery(*ed, true);
  std::vector<DiskCall> log;
  ed = started_editor();
  start_recovery(*ed, root.string(), true, recorded(system_file_services(), log));
  play(*ed, dab(20, 20) + kRest + dab(30, 30) + kRest);
  ASSERT_EQ(whole_copies(root).size(), 1u);
  std::vector<std::string> commits;
  for (const DiskCall& c : log)
    if (c.call == "commit") commits.push_back(c.path);
  ASSERT_EQ(commits.size(), 6u) << "two generations of a.spr, copy.kve and info.txt";
  for (size_t g : {2u, 5u}) EXPECT_EQ(fs::path(commits[g]).filename(), "info.txt");
  EXPECT_EQ(durability_fault(log, commits.back()), "");
}

// A generation whose write or rename fails leaves the one before it the one offered.
TEST_F(RecoveryCopies, AFailedGenerationLeavesThePreviousOneOffered) {
  struct Case {
    const char* name;
    int fail_write, fail_commit;
  };
  const Case cases[] = {
      {"the image's write", 0, -1},
      {"the enemy file's write", 1, -1},
      {"the image's rename", -1, 0},
      {"the info file's rename", -1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(root);
    fs::remove("BAT.kve");
    fs::remove_all("BAT");
    ed = started_editor();
    start_recovery(*ed, root.string(), true, disk.services());
    play(*ed, dab(20, 20) + kRest);
    ASSERT_EQ(copy_pixel(newest(), 20, 20), 47);
    disk.state->fail_write = c.fail_write;
    disk.state->fail_commit = c.fail_commit;
    play(*ed, dab(30, 30) + kRest);
    EXPECT_TRUE(ed->recovery.failing);
    disk.state->fail_write = disk.state->fail_commit = -1;
    EXPECT_EQ(whole_copies(root).size(), 1u);
    ASSERT_EQ(next_start(kYes + choose(kFileMenuX, 3) + typed("bat\r") + "wait 8\n"), 0);
    EXPECT_EQ(saved_pixel("BAT", 20, 20), 47) << "the first generation was offered";
    EXPECT_EQ(saved_pixel("BAT", 30, 30), 0);
  }
}

// A full disk: the title says so, a message box tells why once, the copy is tried again each
// second and written once there is room; the signal path reports a copy it could not write.
TEST_F(RecoveryCopies, AFullDiskIsToldRetriedAndNeverTakenForSafe) {
  disk.state->full = true;
  play(*ed, dab(20, 20) + "wait 3\n");
  EXPECT_EQ(ed->gk.window_title, "Dabwick 1.0 * (no recovery copy)");
  EXPECT_TRUE(ed->recovery.failure_shown);
  EXPECT_EQ(ed->recovery.failure, "the disk is full");
  play(*ed, click(150, 112) + "wait 2\n");  // the message box's OK
  play(*ed, dab(30, 30) + kRest + kRest);
  EXPECT_EQ(frame_pixel(*ed, 0, 30, 30), 47) << "told once: no box took the click";
  EXPECT_TRUE(whole_copies(root).empty());
  EXPECT_EQ(write_recovery_copy_now(*ed), "the disk is full");

  disk.state->full = false;
  play(*ed, kRest);
  EXPECT_EQ(ed->gk.window_title, "Dabwick 1.0 *");
  EXPECT_EQ(copy_pixel(newest(), 30, 30), 47);
  EXPECT_EQ(write_recovery_copy_now(*ed), "");
}

// While changes keep coming, a copy is written every 70 frames, a second at 70 a second: never
// sooner, and no later.
TEST_F(RecoveryCopies, ChangesEveryFrameAreCopiedOnceASecond) {
  std::string stroke = move_to(11, 51) + "down left\n";
  for (int x = 12; x <= 91; ++x) stroke += move_to(x, 51) + move_to(x, 52) + move_to(x, 51);
  std::vector<long> writes;
  for (size_t at = 0, end; (end = stroke.find('\n', at)) != std::string::npos; at = end + 1) {
    play(*ed, stroke.substr(at, end - at + 1));
    if (writes.empty() || writes.back() != ed->recovery.last_write_frame)
      writes.push_back(ed->recovery.last_write_frame);
  }
  ASSERT_GE(writes.size(), 3u);
  for (size_t i = 2; i < writes.size(); ++i) EXPECT_EQ(writes[i] - writes[i - 1], 70) << i;
}

// Undone back to the state on disk, the work needs no copy: the one written goes.
TEST_F(RecoveryCopies, UndoingBackToTheSavedStateRemovesTheCopy) {
  ed->document_name = "BAT";
  play(*ed, choose(kFileMenuX, 3) + "wait 3\n" + dab(20, 20) + kRest);
  ASSERT_EQ(whole_copies(root).size(), 1u);
  play(*ed, "keydown 29\nkeydown 44\nwait 1\nkeyup 44\nkeyup 29\n" + kRest);
  EXPECT_TRUE(whole_copies(root).empty());
}

// A press that begins just after copies start failing is the user's: the box telling of the
// failure waits until it has ended. The failure comes from a flip (H) of the painted frame, in
// the pass after the key went down (where the change is noted); the press starts in the next.
TEST_F(RecoveryCopies, TheFailureBoxWaitsForAPressThatBeganAfterIt) {
  play(*ed, dab(20, 20) + kRest);
  disk.state->full = true;
  play(*ed, "keydown 35\nkeyup 35\nmouse 31 31; down left\n" + move_to(36, 31) + move_to(41, 31) +
                "up left\nwait 3\n");
  EXPECT_EQ(frame_pixel(*ed, 0, 79, 20), 47) << "flipped";
  EXPECT_EQ(frame_pixel(*ed, 0, 40, 30), 47) << "the box took the press";
  EXPECT_TRUE(ed->recovery.failure_shown);
}

// A run that ends without a Save while the writer is still busy with a copy, the work undone
// back to what is on disk: once the writer is done the copy goes, as nothing needs it.
TEST_F(RecoveryCopies, AnEndWhileTheWriterIsBusyDropsACopyNoLongerNeeded) {
  end_recovery(*ed, true);
  ed = started_editor();
  ed->document_name = "BAT";
  // The writer's first file waits until the test lets it go on.
  auto go_on = std::make_shared<std::atomic<bool>>(false);
  FileServices held = system_file_services();
  const FileServices real = held;
  held.write_temp = [real, go_on](const std::string& p, const std::vector<uint8_t>& b,
                                  std::string& t) {
    while (!*go_on) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return real.write_temp(p, b, t);
  };
  start_recovery(*ed, root.string(), false, held);
  play(*ed, "wait 1\n" + choose(kFileMenuX, 3) + "wait 3\n" + dab(20, 20) + kRest);
  ASSERT_TRUE(ed->recovery.writing) << "the copy is being written";
  play(*ed, "keydown 29\nkeydown 44\nwait 1\nkeyup 44\nkeyup 29\nwait 1\n");
  *go_on = true;
  end_recovery(*ed, false);
  EXPECT_TRUE(whole_copies(root).empty());
}

// Copies that fail again after one was written are told again.
TEST_F(RecoveryCopies, ASecondSpellOfFailuresIsToldAgain) {
  disk.state->full = true;
  play(*ed, dab(20, 20) + "wait 3\n");
  ASSERT_TRUE(ed->recovery.failure_shown);
  play(*ed, click(150, 112) + "wait 2\n");  // OK
  disk.state->full = false;
  play(*ed, kRest);
  ASSERT_EQ(copy_pixel(newest(), 20, 20), 47);
  EXPECT_FALSE(ed->recovery.failure_shown);
  disk.state->full = true;
  play(*ed, dab(30, 30) + kRest + "wait 3\n");
  EXPECT_TRUE(ed->recovery.failure_shown);
  EXPECT_EQ(get_pixel(ed->gk, kScreenLayer, 160, 76), kColourDialog) << "the box is up";
}

// After an undo the copy holds the enemy without the undone change.
TEST_F(RecoveryCopies, ACopyAfterAnUndoLacksTheUndoneChange) {
  play(*ed, dab(20, 20) + dab(30, 30) + kRest);
  ASSERT_EQ(copy_pixel(newest(), 30, 30), 47);
  play(*ed, "keydown 29\nkeydown 44\nwait 1\nkeyup 44\nkeyup 29\n" + kRest);
  EXPECT_EQ(copy_pixel(newest(), 20, 20), 47);
  EXPECT_EQ(copy_pixel(newest(), 30, 30), 0);
}

// A Save takes the copy away while the editor still runs.
TEST_F(RecoveryCopies, ASaveRemovesTheCopyWhileTheEditorRuns) {
  ed->document_name = "BAT";
  play(*ed, dab(20, 20) + kRest);
  ASSERT_EQ(whole_copies(root).size(), 1u);
  play(*ed, choose(kFileMenuX, 3) + "wait 3\n");
  EXPECT_TRUE(whole_copies(root).empty());
}

// Copies taken with Yes are kept until saved: a second crash offers the work again, and a second
// leftover waits, untouched, whatever is answered to the first.
TEST_F(RecoveryCopies, ATakenCopyIsKeptUntilSavedAndTheOtherLeftoverWaits) {
  ed->document_name = "ONE";
  play(*ed, dab(20, 20) + kRest);
  end_recovery(*ed, false);
  // Another process's folder: this one would otherwise share the name (second and process).
  const std::string first = ed->recovery.folder;
  fs::rename(first, first + "1");
  ed = started_editor();
  start_recovery(*ed, root.string(), true);
  ed->document_name = "TWO";
  play(*ed, "wait 1\n" + dab(30, 30) + kRest);
  ASSERT_EQ(whole_copies(root).size(), 2u);

  ASSERT_EQ(next_start(kYes), 0);  // Yes, then the run ends as a crash would
  ASSERT_EQ(next_start(kYes), 0);
  std::string names;
  for (const fs::path& copy : whole_copies(root)) names += info_of(copy);
  EXPECT_NE(names.find("ONE"), std::string::npos) << names;
  EXPECT_NE(names.find("TWO"), std::string::npos) << names;
  EXPECT_EQ(whole_copies(root).size(), 2u);
}

// The newest generation of a folder is the one with the highest number.
TEST_F(RecoveryCopies, AFolderOfSeveralGenerationsOffersTheNewest) {
  const std::pair<const char*, const char*> namings[] = {{"g1", "g2"}, {"g9", "g10"}};
  for (const auto& [older, newer] : namings) {
    SCOPED_TRACE(newer);
    fs::remove_all(root);
    fs::remove("BAT.kve");
    fs::remove_all("BAT");
    ed = started_editor();
    start_recovery(*ed, root.string(), true);
    play(*ed, "wait 1\n" + dab(20, 20) + kRest);
    const fs::path first = newest();
    fs::copy(first, fs::path(dir.path()) / "kept", fs::copy_options::recursive);
    play(*ed, dab(30, 30) + kRest);
    const fs::path second = newest();
    ASSERT_FALSE(fs::exists(first));
    end_recovery(*ed, false);
    fs::rename(second, second.parent_path() / newer);
    fs::rename(fs::path(dir.path()) / "kept", second.parent_path() / older);
    ASSERT_EQ(next_start(kYes + choose(kFileMenuX, 3) + typed("bat\r") + "wait 8\n"), 0);
    EXPECT_EQ(saved_pixel("BAT", 30, 30), 47) << "the newer generation was taken";
  }
}

// A headless run whose script ends a moment after a Save and a change leaves the copy a crash
// then would leave.
TEST_F(RecoveryCopies, AScriptEndingJustAfterASaveAndAChangeLeavesACopy) {
  end_recovery(*ed, true);
  const std::string save_as = choose(kFileMenuX, 4) + typed("bat\r") + "wait 8\n";
  ASSERT_EQ(next_start(dab(20, 20) + kRest + save_as + dab(30, 30)), 0);
  ASSERT_EQ(whole_copies(root).size(), 1u);
  EXPECT_EQ(copy_pixel(newest(), 30, 30), 47);
  EXPECT_EQ(saved_pixel("BAT", 30, 30), 0);
}

// A recovery folder that cannot be made is reported when the first copy is due; a signal then
// ends the program with status 1 and the reason, never as if the work were safe.
TEST(RecoveryFolder, AFolderThatCannotBeMadeIsToldAndASignalEndsWithStatusOne) {
  ScratchDir dir;
  std::ofstream(fs::path(dir.path()) / "plain") << "a file, not a folder";
  auto ed = started_editor();
  start_recovery(*ed, (fs::path(dir.path()) / "plain" / "copies").string(), true);
  play(*ed, "wait 1\n" + dab(20, 20) + "wait 3\n");
  EXPECT_EQ(ed->recovery.failure, "the folder cannot be made");
  EXPECT_TRUE(ed->recovery.failure_shown);
  EXPECT_EQ(ed->gk.window_title, "Dabwick 1.0 * (no recovery copy)");
  end_recovery(*ed, false);

  const fs::path script = fs::path(dir.path()) / "script.txt";
  std::ofstream(script) << kKeyPastTitle << "wait 2\n"
                        << dab(20, 20) << "wait 3\n"
                        << click(150, 112) << "wait 100000000\n";
  const std::string command = "timeout --preserve-status -s TERM 2 " + std::string(DABWICK_BINARY) +
                              " --headless --script " + script.string() + " --recovery " +
                              dir.path() + "/plain/copies 2>" + dir.path() + "/err.txt";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  const std::vector<uint8_t> err = file_bytes(fs::path(dir.path()) / "err.txt");
  // Told at start-up, then when the copy was due.
  EXPECT_EQ(std::string(err.begin(), err.end()),
            "dabwick: --recovery " + dir.path() +
                "/plain/copies: not a folder the editor can write\n"
                "dabwick: the recovery copy could not be written: the folder cannot be made\n");
}

}  // namespace
