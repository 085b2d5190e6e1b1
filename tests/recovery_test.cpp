// Recovery copies, through the real program run headless with --recovery: a used-up script
// leaves its copy where a crash would, and the next start offers it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "files/enemy_file.h"
#include "files/recovery.h"
#include "menu_script.h"
#include "support.h"

namespace fs = std::filesystem;

namespace {

const std::string kSaveAsBat = choose(kFileMenuX, 4) + typed("bat\r") + "wait 8\n";
const std::string kSave = choose(kFileMenuX, 3) + "wait 8\n";
const std::string kDab = click(51, 41) + "wait 2\n";  // colour 47 at frame pixel (50, 40)
// Two seconds of frames: a copy is written within them.
const std::string kRest = "wait 140\n";
const std::string kYes = click(115, 112) + "wait 3\n", kNo = click(190, 112) + "wait 3\n";

class Recovery : public ::testing::Test {
 protected:
  ScratchDir dir;
  fs::path copies = fs::path(dir.path()) / "copies";

  int run(const std::string& script) {
    const fs::path file = fs::path(dir.path()) / "script.txt";
    std::ofstream(file) << kKeyPastTitle << "wait 2\n" << script;
    return run_binary("--headless --script " + file.string() + " --recovery " + copies.string())
        .status;
  }
  std::vector<fs::path> folders() const {
    std::vector<fs::path> found;
    if (fs::exists(copies))
      for (const auto& e : fs::directory_iterator(copies)) found.push_back(e.path());
    return found;
  }
  // The frame pixel BAT holds on disk.
  int saved_pixel(int x, int y) {
    auto ed = started_editor();
    ed->document_name = "BAT";
    EXPECT_TRUE(load_document(*ed).ok);
    return frame_pixel(*ed, 0, x, y);
  }
  // The one copy's newest generation.
  fs::path copy_folder() const {
    const auto f = folders();
    if (f.size() != 1) return {};
    fs::path newest;
    for (const auto& e : fs::directory_iterator(f[0]))
      if (e.is_directory() && e.path().filename().string() > newest.filename().string())
        newest = e.path();
    return newest;
  }
};

TEST_F(Recovery, AHeadlessRunKeepsNoCopyUnlessTold) {
  const fs::path file = fs::path(dir.path()) / "script.txt";
  std::ofstream(file) << kKeyPastTitle << kDab << kRest;
  EXPECT_EQ(run_binary("--headless --script " + file.string(),
                       "HOME=" + dir.path() + " XDG_STATE_HOME=" + dir.path())
                .status,
            0);
  EXPECT_FALSE(fs::exists(fs::path(dir.path()) / "dabwick"));
}

TEST_F(Recovery, ALeftoverIsOfferedAndTakenThenSavedToTheOriginalPlace) {
  ASSERT_EQ(run(kSaveAsBat + kDab + kRest), 0);
  const fs::path copy = copy_folder();
  ASSERT_FALSE(copy.empty());
  EXPECT_TRUE(fs::exists(copy / "copy.kve"));
  EXPECT_TRUE(fs::exists(copy / "copy" / "a0.spr"));
  EXPECT_TRUE(fs::exists(copy / "info.txt"));
  EXPECT_EQ(saved_pixel(50, 40), 0) << "the dab came after the save";

  ASSERT_EQ(run(kYes + kSave), 0);
  EXPECT_EQ(saved_pixel(50, 40), 47);
  EXPECT_TRUE(folders().empty()) << "taken, then saved: no copy is left";
}

TEST_F(Recovery, NoDeletesTheLeftover) {
  ASSERT_EQ(run(kSaveAsBat + kDab + kRest), 0);
  ASSERT_EQ(folders().size(), 1u);
  ASSERT_EQ(run(kNo), 0);
  EXPECT_TRUE(folders().empty());
  EXPECT_EQ(saved_pixel(50, 40), 0);
}

TEST_F(Recovery, ASaveDeletesTheCopy) {
  ASSERT_EQ(run(kSaveAsBat + kDab + kRest), 0);
  ASSERT_EQ(folders().size(), 1u);
  ASSERT_EQ(run(kYes + kRest + kSave + kRest), 0);
  EXPECT_TRUE(folders().empty());
  // Without a change since, a later run leaves nothing either.
  ASSERT_EQ(run(kRest), 0);
  EXPECT_TRUE(folders().empty());
}

// A copy cut short while being written is never offered as good: it is reported and stays.
TEST_F(Recovery, ACopyCutShortIsReportedAndLeftInPlace) {
  struct Damage {
    const char* name;
    std::function<void(const fs::path&)> apply;
  };
  const Damage damages[] = {
      {"an image cut in half",
       [](const fs::path& copy) { fs::resize_file(copy / "copy" / "a0.spr", 5); }},
      {"no info file yet", [](const fs::path& copy) { fs::remove(copy / "info.txt"); }},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.name);
    fs::remove_all(copies);
    fs::remove_all("BAT");
    fs::remove("BAT.kve");
    ASSERT_EQ(run(kSaveAsBat + kDab + kRest), 0);
    const fs::path copy = copy_folder();
    ASSERT_FALSE(copy.empty());
    d.apply(copy);
    // The notice answers OK; a Yes where the offer's Yes would be must not take anything.
    ASSERT_EQ(run(click(150, 112) + "wait 3\n" + kYes + kSave), 0);
    EXPECT_TRUE(fs::exists(copy)) << "left in place for the user";
    EXPECT_EQ(saved_pixel(50, 40), 0) << "nothing was recovered";
  }
}

// Two editors at once each keep their own copy; neither offers the other's.
TEST_F(Recovery, ACopyInUseIsNotOffered) {
  auto other = started_editor();
  start_recovery(*other, copies.string());
  set_frame_px(*other, 0, 50, 40, 47);
  other->document_name = "BAT";
  other->history.unsaved = true;
  other->history.changes = 1;
  write_recovery_copy_now(*other);
  ASSERT_EQ(folders().size(), 1u);

  ASSERT_EQ(run(kSaveAsBat + kNo), 0);  // no offer: the No click falls on the empty canvas
  EXPECT_EQ(folders().size(), 1u) << "the other editor's copy is still there";
  EXPECT_EQ(saved_pixel(50, 40), 0);

  end_recovery(*other, false);  // the other editor is gone, its copy left behind
  ASSERT_EQ(run(kYes + kSave), 0);
  EXPECT_EQ(saved_pixel(50, 40), 47);
}

}  // namespace
