// An enemy named on the command line is opened after the title as File > Open opens it: the
// document takes its name and frames, and a failure shows the "Could not open" notice.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "files/enemy_file.h"
#include "image_support.h"
#include "shell/program.h"
#include "support.h"

namespace {

ProgramOptions headless_open(const std::string& script, const std::string& enemy) {
  ProgramOptions o;
  o.headless = true;
  o.script_text = script;
  o.open_path = enemy;
  return o;
}

// An enemy of two frames, saved the editor's way under `name`.
void save_enemy(const std::string& name) {
  auto ed = std::make_unique<Editor>();
  document_reset(*ed);
  set_frame_px(*ed, 0, 50, 40, 61);
  set_frame_px(*ed, 1, 10, 10, 62);
  ed->document_name = name;
  ASSERT_TRUE(save_document(*ed).ok);
}

constexpr const char* kPastTheTitle = "wait 140\nwait 3\n";

}  // namespace

TEST(ProgramOpen, TheEnemyIsOpenedAfterTheTitle) {
  ScratchDir dir;
  std::filesystem::create_directory("sub");
  save_enemy("sub\\bat");
  Editor ed;
  ASSERT_EQ(run_editor(headless_open(kPastTheTitle, "sub/bat.kve"), &ed), 0);
  EXPECT_EQ(ed.document_name, "sub\\bat");  // the name Open gives: folder part and base
  EXPECT_EQ(frame_pixel(ed, 0, 50, 40), 61);
  EXPECT_EQ(frame_pixel(ed, 1, 10, 10), 62);
  EXPECT_EQ(ed.st.current_frame, 0);
  // At zoom 1 the view shows frame pixel (x, y) at (1 + x, 1 + y) of the screen.
  EXPECT_EQ(ed.gk.layers[kScreenLayer][41 * kScreenWidth + 51], 61);
}

TEST(ProgramOpen, AFailureShowsTheOpenNotice) {
  ScratchDir dir;
  Editor ed;
  ASSERT_EQ(run_editor(headless_open(kPastTheTitle, "nope.kve"), &ed), 0);
  // Centred in the notice box (x 40..280): 14 and 21 characters of 8 pixels.
  EXPECT_TRUE(shows_text(ed, kDialogLayer, "Could not open", 160 - 56, 80, kColourWhite));
  EXPECT_TRUE(shows_text(ed, kDialogLayer, "nope.kve is not there", 160 - 84, 89, kColourWhite));
  EXPECT_EQ(ed.document_name, "");
}

TEST(ProgramOpen, TheBuiltProgramOpensTheEnemyItIsGiven) {
  ScratchDir dir;
  save_enemy("bat");
  std::ofstream("s.txt") << kPastTheTitle;
  const BinaryRun run = run_binary("--headless --script s.txt --screenshot end.png bat.kve");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output, "");
  const PngRead png = read_png_file("end.png");
  ASSERT_TRUE(png.ok);
  EXPECT_EQ(png.pixels[41 * kScreenWidth + 51], 61);

  // Two enemies are one too many; nothing starts.
  const BinaryRun two = run_binary("--headless --script s.txt bat.kve bat.kve");
  EXPECT_EQ(two.status, 2);
  EXPECT_EQ(two.output, "dabwick: unexpected argument 'bat.kve' (try 'dabwick --help')\n");
}
