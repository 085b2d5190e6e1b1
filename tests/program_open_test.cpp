// An enemy named on the command line is opened after the title as File > Open opens it: the
// document takes its name and frames, and a failure shows the "Could not open" notice.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "batch_support.h"
#include "files/enemy_file.h"
#include "image_support.h"
#include "platform/host_paths.h"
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

// A file manager starts the program wherever it likes: an enemy in another folder that holds its
// own palette and settings file is worked on there (start-up reads them there, the browser starts
// there); one in a folder without them is opened from the current folder, whose files are used.
TEST(ProgramOpen, AnEnemyInAFolderSetUpForTheEditorIsWorkedOnThere) {
  const struct {
    bool set_up;
    bool absolute;     // named as a file manager names it, from the root
    const char* name;  // the document's name after opening
  } cases[] = {{true, true, "bat"}, {true, false, "bat"}, {false, false, "kv\\bat"}};
  for (const auto& c : cases) {
    ScratchDir dir;
    const std::string start = host_current_directory();
    std::filesystem::create_directory("kv");
    save_enemy("kv\\bat");
    // Colour 61 of the folder's palette is (1, 2, 3); the shipped one's is another.
    write_palette("kv/default.pal", [](int i) {
      return i == 61 ? std::array<int, 3>{1, 2, 3} : shipped_colour_6bit(i);
    });
    if (c.set_up) {
      std::filesystem::copy_file("dabwik.prf", "kv/dabwik.prf");
      std::filesystem::copy_file("names.txt", "kv/names.txt");
    }
    Editor ed;
    const std::string enemy = (c.absolute ? start + "/" : "") + "kv/bat.kve";
    ASSERT_EQ(run_editor(headless_open(kPastTheTitle, enemy), &ed), 0);
    EXPECT_EQ(ed.document_name, c.name) << enemy;
    EXPECT_EQ(frame_pixel(ed, 0, 50, 40), 61) << enemy;
    const std::array<int, 3> shipped = shipped_colour_6bit(61);
    EXPECT_EQ(ed.gk.palette[61].b, c.set_up ? 3 : shipped[2]) << enemy;
    EXPECT_EQ(host_current_directory(), c.set_up ? start + "/kv" : start) << enemy;
  }
}
