// The preview, run from F5 in the real main loop: the screen after a counted number of passes,
// at positions worked out from the steps' moves, and the moving GIF's pictures against those
// screens.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "batch_support.h"
#include "core/cells.h"
#include "files/enemy_file.h"
#include "image_support.h"
#include "support.h"

namespace {

constexpr int kF5 = 63, kEsc = 1, kSpace = 57, kLeft = 75, kRight = 77;
constexpr int kKeyB = 48, kKeyE = 18, kEquals = 13, kMinus = 12;
constexpr int kDelay = 3;  // passes a step stays up

// The stage fills the 320 x 200 screen; at scale 1 the walk starts with the frame's corner at
// ((320 - 100) / 2, 199 - 100) = (110, 99), its foot on the ground line, row 199.
constexpr int kStartX = 110, kStartY = 99, kGroundY = 199;
constexpr int kHitColour = 10, kAttackColour = 12, kGroundColour = 6;

// Frame 0: one pixel of colour 101 at (10, 20) inside hit box 1, (5, 5)-(14, 24). Frame 1: one
// pixel of colour 102 at (30, 40), attack box 1 at (0, 0)-(3, 3). Behaviour 1: frame 0 moving
// (2, 0), then frame 1 moving (0, -1); each step stays up kDelay passes.
void build_walk(Editor& ed, int move_a_1 = 2) {
  set_frame_px(ed, 0, 10, 20, 101);
  set_frame_px(ed, 1, 30, 40, 102);
  ed.data.boxes[kHitBox1][0] = {5, 5, 14, 24, 1};
  ed.data.boxes[kAttackBox1][1] = {3, 3, 0, 0, 2};  // corners in either order
  ed.st.behaviour_count = 1;
  ed.data.behaviour_text_a[1] = "walk";
  ed.data.behaviour_step_count[1] = 2;
  ed.data.step_frame[1][1] = 0;
  ed.data.step_move_a[1][1] = move_a_1;
  ed.data.step_frame[2][1] = 1;
  ed.data.step_move_b[2][1] = -1;
  ed.st.current_behaviour = 1;
  ed.st.frame_delay = kDelay;
}

std::string key(int code) {
  return "keydown " + std::to_string(code) + "\nkeyup " + std::to_string(code) + "\n";
}
// F5 opens the preview in the pass that reads it. A script's lines are taken one a frame, and
// the preview's passes end frames, so with F5 on line 1 the last of L lines is taken at the end
// of pass L - 1 and pass L is on the screen when the script runs out, inside the preview. (A
// second script would find the main loop: the end of a script leaves the preview.)
std::string preview_passes(int passes) {
  std::string s = "keydown " + std::to_string(kF5) + "\n";
  if (passes >= 2) s += "keyup " + std::to_string(kF5) + "\n";
  if (passes >= 3) s += "wait " + std::to_string(passes - 2) + "\n";
  return s;
}

int screen(const Editor& ed, int x, int y) { return get_pixel(ed.gk, kScreenLayer, x, y); }

// Pass p shows the walk after (p - 1) / kDelay steps: step 1 at the start, step 2 two pixels
// right, step 1 again one pixel up, and so on.
TEST(Preview, TheScreenAfterCountedPassesShowsEachStepWhereItsMovesTookIt) {
  struct Case {
    int passes;
    int frame_x, frame_y;  // the frame's corner on the screen
    bool frame_0;
  };
  const Case cases[] = {
      {1, kStartX, kStartY, true},                        // step 1 shown first
      {kDelay, kStartX, kStartY, true},                   // the last pass of step 1
      {kDelay + 1, kStartX + 2, kStartY, false},          // step 2, moved (2, 0)
      {2 * kDelay + 1, kStartX + 2, kStartY - 1, true},   // step 1 again, moved (0, -1)
      {3 * kDelay + 1, kStartX + 4, kStartY - 1, false},  // step 2 of the second pass
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.passes);
    ScratchDir dir;
    auto ed = started_editor();
    build_walk(*ed);
    play(*ed, preview_passes(c.passes));
    const int x = c.frame_x, y = c.frame_y;
    if (c.frame_0) {
      EXPECT_EQ(screen(*ed, x + 10, y + 20), 101);
      EXPECT_EQ(screen(*ed, x + 5, y + 5), kHitColour);  // the box's corners
      EXPECT_EQ(screen(*ed, x + 14, y + 24), kHitColour);
      EXPECT_EQ(screen(*ed, x + 6, y + 6), 0);  // inside the outline: empty
      EXPECT_EQ(screen(*ed, x + 15, y + 25), 0);
      EXPECT_TRUE(shows_text(*ed, kScreenLayer, "Step 1 of 2  Frame 0", 2, 2, kColourWhite));
    } else {
      EXPECT_EQ(screen(*ed, x + 30, y + 40), 102);
      EXPECT_EQ(screen(*ed, x, y), kAttackColour);
      EXPECT_EQ(screen(*ed, x + 3, y + 3), kAttackColour);
      EXPECT_EQ(screen(*ed, x + 1, y + 1), 0);
      EXPECT_EQ(screen(*ed, x + 4, y + 4), 0);
      EXPECT_TRUE(shows_text(*ed, kScreenLayer, "Step 2 of 2  Frame 1", 2, 2, kColourWhite));
    }
    EXPECT_EQ(screen(*ed, 0, kGroundY), kGroundColour);
    EXPECT_EQ(screen(*ed, 319, kGroundY), kGroundColour);
    EXPECT_EQ(screen(*ed, 0, kGroundY - 1), 0);
  }
}

// B hides the boxes and shows them again; E shows the empty pixels as 4 x 4 checks of the canvas
// view's two greys (colours 26 and 24, (36, 36, 36) and (28, 28, 28) in default.pal), light where
// the checks' column and row add up to an even number; + doubles the frame on the same stage, the
// walk starting at ((320 - 200) / 2, 199 - 200), a row above the screen that wraps to the bottom.
// Each step stays up long enough here for the keys to be read on it.
TEST(Preview, BoxesOffChecksAndScaleTwo) {
  constexpr int kLight = 26, kDark = 24;
  struct Case {
    const char* name;
    std::string keys;
    std::vector<std::array<int, 3>> pixels;  // x, y, colour
    std::string before = "";                 // keys of the main loop before F5
  };
  const int x = kStartX, y = kStartY;
  const Case cases[] = {
      {"boxes off", key(kKeyB), {{x + 5, y + 5, 0}, {x + 14, y + 24, 0}, {x + 10, y + 20, 101}}},
      {"boxes off and on",
       key(kKeyB) + key(kKeyB),
       {{x + 5, y + 5, kHitColour}, {x + 10, y + 20, 101}}},
      {"checks",
       key(kKeyE),
       {{0, 100, kDark},
        {4, 100, kLight},
        {3, 103, kDark},
        {4, 104, kDark},
        {0, 104, kLight},
        {x + 10, y + 20, 101},
        {x + 6, y + 6, (x + 6) / 4 % 2 == (y + 6) / 4 % 2 ? kLight : kDark}}},
      {"scale 2",
       key(kEquals),
       {{80, 39, 101},
        {81, 39, 101},
        {80, 40, 101},
        {81, 40, 101},
        {79, 39, 0},
        {82, 41, 0},
        {60 + 30 - 1, -1 + 50 - 1, kHitColour}}},  // the box corner (14, 24) doubled
      {"scale 2 and back", key(kEquals) + key(kMinus), {{x + 10, y + 20, 101}, {80, 39, 0}}},
      {"checks shown in the view", "", {{0, 100, kDark}, {4, 100, kLight}}, key(kKeyE)},
      {"checks of the view hidden", key(kKeyE), {{0, 100, 0}, {4, 100, 0}}, key(kKeyE)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    auto ed = started_editor();
    build_walk(*ed);
    ed->st.frame_delay = 50;
    play(*ed, c.before + preview_passes(2) + c.keys + "wait 1\n");
    for (const auto& p : c.pixels) EXPECT_EQ(screen(*ed, p[0], p[1]), p[2]) << p[0] << ", " << p[1];
  }
}

// Paused, Right steps on and the position follows; the walk wraps at the stage's edge: a move
// of 250 takes the corner from 110 to 360, which is 40 on a stage 320 across. Left steps back.
TEST(Preview, PausedStepsAndWrapping) {
  ScratchDir dir;
  {
    auto ed = started_editor();
    build_walk(*ed, 250);
    play(*ed, preview_passes(2) + key(kSpace) + "wait 10\n" + key(kRight) + "wait 1\n");
    EXPECT_EQ(screen(*ed, 40 + 30, kStartY + 40), 102);
    EXPECT_EQ(screen(*ed, 40, kStartY), kAttackColour);
    EXPECT_TRUE(shows_text(*ed, kScreenLayer, "Step 2 of 2  Frame 1  Paused", 2, 2, kColourWhite));
  }
  {
    auto ed = started_editor();
    build_walk(*ed, 250);
    play(*ed,
         preview_passes(2) + key(kSpace) + key(kRight) + key(kRight) + key(kLeft) + "wait 20\n");
    EXPECT_EQ(screen(*ed, 40 + 30, kStartY + 40), 102);
  }
}

// Esc and a right click leave; the document is as it was and the editor's screen comes back.
TEST(Preview, LeavingChangesNothing) {
  for (const std::string& leave : {key(kEsc), std::string("down right\nup right\n")}) {
    ScratchDir dir;
    auto ed = started_editor();
    build_walk(*ed);
    play(*ed, "wait 2\n");
    const Layer before = ed->gk.layers[kScreenLayer];
    const GameData data = ed->data;
    const uint64_t changes = ed->history.changes;
    play(*ed, preview_passes(5) + leave + "wait 2\n");
    EXPECT_TRUE(ed->gk.layers[kScreenLayer] == before);
    EXPECT_TRUE(same_game_data(ed->data, data));
    EXPECT_EQ(ed->history.changes, changes);
    EXPECT_FALSE(ed->history.unsaved);
  }
}

// The right button leaves on its release: held, the preview stays.
TEST(Preview, TheRightButtonLeavesOnItsRelease) {
  ScratchDir dir;
  auto ed = started_editor();
  build_walk(*ed);
  play(*ed, preview_passes(3) + "down right\nwait 3\n");
  EXPECT_TRUE(shows_text(*ed, kScreenLayer, "Step ", 2, 2, kColourWhite));
}

// A right button already held when F5 opens the preview is no click: its release leaves the
// preview up, and a click after it leaves.
TEST(Preview, ARightButtonHeldAtTheStartIsNoClick) {
  ScratchDir dir;
  auto ed = started_editor();
  build_walk(*ed);
  ed->st.frame_delay = 50;
  play(*ed, "down right\n" + preview_passes(3) + "up right\nwait 3\n");
  EXPECT_TRUE(shows_text(*ed, kScreenLayer, "Step 1 of 2  Frame 0", 2, 2, kColourWhite));
}

// Playing, Left and Right step nothing: the step on the screen is the one the delay gives.
TEST(Preview, ArrowsStepOnlyWhilePaused) {
  for (int arrow : {kRight, kLeft}) {
    SCOPED_TRACE(arrow);
    ScratchDir dir;
    auto ed = started_editor();
    build_walk(*ed);
    ed->st.frame_delay = 50;
    play(*ed, preview_passes(2) + key(arrow) + key(arrow) + "wait 1\n");
    EXPECT_TRUE(shows_text(*ed, kScreenLayer, "Step 1 of 2  Frame 0", 2, 2, kColourWhite));
    EXPECT_EQ(screen(*ed, kStartX + 10, kStartY + 20), 101);
  }
}

// A delay of 0 plays as a delay of 1, a step a pass: pass 2 shows step 2.
TEST(Preview, ADelayOfZeroStepsEveryPass) {
  for (int delay : {0, 1}) {
    SCOPED_TRACE(delay);
    ScratchDir dir;
    auto ed = started_editor();
    build_walk(*ed);
    ed->st.frame_delay = delay;
    play(*ed, preview_passes(2));
    EXPECT_TRUE(shows_text(*ed, kScreenLayer, "Step 2 of 2  Frame 1", 2, 2, kColourWhite));
  }
}

// Only the boxes a frame uses (value not 0) are outlined: the three unused boxes of frame 0 are
// no dot at its corner.
TEST(Preview, UnusedBoxesAreNotDrawn) {
  ScratchDir dir;
  auto ed = started_editor();
  build_walk(*ed);
  ed->st.frame_delay = 50;
  play(*ed, preview_passes(2));
  EXPECT_EQ(screen(*ed, kStartX + 5, kStartY + 5), kHitColour);
  EXPECT_EQ(screen(*ed, kStartX, kStartY), 0);
}

// A behaviour with no steps shows a notice instead.
TEST(Preview, ABehaviourWithoutStepsGivesANotice) {
  ScratchDir dir;
  auto ed = started_editor();
  build_walk(*ed);
  ed->st.current_behaviour = 2;
  play(*ed, preview_passes(2));
  EXPECT_EQ(screen(*ed, 160, 76), kColourDialog);
}

// The GIF of `export --gif --moves` on a stage the screen's size holds, picture for picture,
// what the preview shows a step at a time (below the counter's rows, which the GIF has not),
// and the whole walk until it stands where it started.
TEST(Preview, TheMovingGifShowsThePreviewsStages) {
  ScratchDir dir;
  {
    auto ed = started_editor();
    build_walk(*ed);
    ed->document_name = "walk";
    ASSERT_TRUE(save_document(*ed).ok);
  }
  const CommandRun run =
      run_dabwick("export walk.kve --gif walk.gif --behaviour 1 --moves --stage 320x200");
  ASSERT_EQ(run.status, 0) << run.err;
  const GifRead gif = read_gif_file("walk.gif");
  ASSERT_TRUE(gif.ok);
  ASSERT_EQ(gif.width, 320);
  ASSERT_EQ(gif.height, 200);
  // Each pass moves (2, -1): back at the start after 160 passes across, 200 down: 800 passes.
  // That is more than 1000 pictures, so as many whole passes as fit: 500, 1000 pictures.
  EXPECT_EQ(gif.frames.size(), 1000u);
  constexpr int kCounterRows = 11;
  for (int step : {0, 1, 2, 3, 7}) {
    SCOPED_TRACE(step);
    auto ed = started_editor();
    build_walk(*ed);
    play(*ed, preview_passes(1 + step * kDelay));
    const std::vector<uint8_t>& picture = gif.frames[static_cast<size_t>(step)].pixels;
    int differ = 0;
    for (int y = kCounterRows; y < 200; ++y)
      for (int x = 0; x < 320; ++x) differ += picture[y * 320 + x] != screen(*ed, x, y);
    EXPECT_EQ(differ, 0);
    EXPECT_EQ(gif.frames[static_cast<size_t>(step)].delay, (kDelay * 100 + 35) / 70);
  }
}

// Without --stage the stage is the smallest that holds one pass: frames at x 0 and 2 (so 102
// across) and 100 rows with the ground row below; the walk returns to the start after 51
// passes across and 101 down: 5151 passes, more than fit, so 500 passes of 2 pictures.
TEST(Preview, TheMovingGifsSmallestStage) {
  ScratchDir dir;
  {
    auto ed = started_editor();
    build_walk(*ed);
    ed->document_name = "walk";
    ASSERT_TRUE(save_document(*ed).ok);
  }
  ASSERT_EQ(run_dabwick("export walk.kve --gif walk.gif --behaviour 1 --moves").status, 0);
  const GifRead gif = read_gif_file("walk.gif");
  ASSERT_TRUE(gif.ok);
  EXPECT_EQ(gif.width, 102);
  EXPECT_EQ(gif.height, 101);
  EXPECT_EQ(gif.frames.size(), 1000u);
  const std::vector<uint8_t>& first = gif.frames[0].pixels;
  EXPECT_EQ(first[20 * 102 + 10], 101);
  EXPECT_EQ(first[100 * 102 + 50], kGroundColour);
  const std::vector<uint8_t>& second = gif.frames[1].pixels;
  EXPECT_EQ(second[40 * 102 + 32], 102);
}

// The options' errors.
TEST(Preview, MovesOptionsThatDoNotGo) {
  ScratchDir dir;
  {
    auto ed = started_editor();
    build_walk(*ed);
    ed->document_name = "walk";
    ASSERT_TRUE(save_document(*ed).ok);
  }
  const struct {
    const char* args;
    int status;
    const char* message;
  } cases[] = {
      {"export walk.kve --gif o.gif --moves", 2, "--moves goes with --gif and --behaviour"},
      {"export walk.kve --sheet o.png --behaviour 1 --moves", 2, "--behaviour goes with --gif"},
      {"export walk.kve --gif o.gif --behaviour 1 --stage 9x9", 2, "--stage goes with --moves"},
      {"export walk.kve --gif o.gif --behaviour 1 --moves --stage 9", 2,
       "--stage takes a width and a height, WxH, each 1..4096"},
      {"export walk.kve --gif o.gif --behaviour 1 --moves --stage 4097x9", 2,
       "--stage takes a width and a height, WxH, each 1..4096"},
      {"export walk.kve --gif o.gif --behaviour 1 --moves --stage 0x9", 2,
       "--stage takes a width and a height, WxH, each 1..4096"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const CommandRun run = run_dabwick(c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
  const CommandRun inside =
      run_dabwick("export walk.kve --gif o.gif --behaviour 1 --moves --stage 4096x1");
  EXPECT_EQ(inside.status, 0) << inside.err;
}

}  // namespace
