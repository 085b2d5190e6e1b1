// The frame commands on a hand-built enemy, run from their keys in the real main loop: the
// enemy file and frame images a Save would write, against files written out by hand from the
// file format, and one undo giving back the first enemy byte for byte.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "core/cells.h"
#include "files/document_snapshot.h"
#include "files/enemy_file_format.h"
#include "menu_script.h"
#include "shell/more_menu_entries.h"
#include "support.h"
#include "timeline/frame_commands.h"

namespace {

// Frame k of the enemy holds one pixel of colour 101 + k at (1 + 10k, 2 + 5k).
constexpr int kFrames = 4;
constexpr BoxRecord kHitBox{1, 2, 30, 40, 3};   // hit box 1 of frame 1
constexpr BoxRecord kAttackBox{5, 6, 7, 8, 9};  // attack box 2 of frame 2

// Frames 0..3 (one pixel each), two boxes, and two behaviours whose steps name frames below,
// at and above frame 1, the frame the commands act on.
void build_enemy(Editor& ed) {
  for (int k = 0; k < kFrames; ++k) set_frame_px(ed, k, 1 + 10 * k, 2 + 5 * k, 101 + k);
  ed.data.boxes[kHitBox1][1] = kHitBox;
  ed.data.boxes[kAttackBox2][2] = kAttackBox;
  ed.st.behaviour_count = 2;
  ed.data.behaviour_text_a[1] = "walk";
  ed.data.behaviour_text_a[2] = "hit";
  const int steps_1[3][3] = {{0, 2, 0}, {1, 2, 0}, {2, 0, -1}};
  const int steps_2[2][3] = {{3, 0, 0}, {1, -1, 0}};
  ed.data.behaviour_step_count[1] = 3;
  ed.data.behaviour_step_count[2] = 2;
  for (int k = 0; k < 3; ++k) {
    ed.data.step_frame[k + 1][1] = steps_1[k][0];
    ed.data.step_move_a[k + 1][1] = steps_1[k][1];
    ed.data.step_move_b[k + 1][1] = steps_1[k][2];
  }
  for (int k = 0; k < 2; ++k) {
    ed.data.step_frame[k + 1][2] = steps_2[k][0];
    ed.data.step_move_a[k + 1][2] = steps_2[k][1];
    ed.data.step_move_b[k + 1][2] = steps_2[k][2];
  }
  ed.st.current_frame = 1;
  ed.history = History{};  // the built enemy is where the history starts
}

// Lines joined with CR LF, as the enemy file ends every line.
std::string crlf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

const std::vector<std::string> kNoBoxes = {" 0  0  0  0  0 ", " 0  0  0  0  0 ", " 0  0  0  0  0 ",
                                           " 0  0  0  0  0 "};
// The box lines of a frame with kHitBox only, and with kAttackBox only.
const std::vector<std::string> kHitBoxLines = {" 1  2  0  0  3 ", " 30  40  0  0  0 ",
                                               " 0  0  0  0  0 ", " 0  0  0  0  0 "};
const std::vector<std::string> kAttackBoxLines = {" 0  0  0  0  0 ", " 0  0  0  0  0 ",
                                                  " 0  0  5  6  0 ", " 0  0  7  8  9 "};

// The whole enemy file: the frame count line, the frame lines, the box lines of each frame, and
// the two behaviours with the given step frames (moves as built), then the named values, the
// speed and the zeros.
std::string enemy_text(const std::string& last_frame, const std::vector<std::string>& frame_lines,
                       const std::vector<std::vector<std::string>>& boxes,
                       const std::vector<std::string>& walk, const std::vector<std::string>& hit) {
  std::vector<std::string> lines = {last_frame};
  lines.insert(lines.end(), frame_lines.begin(), frame_lines.end());
  for (const auto& b : boxes) lines.insert(lines.end(), b.begin(), b.end());
  lines.insert(lines.end(), {" 2 ", "walk", "", " 3 ", walk[0] + "  2  0 ", walk[1] + "  2  0 ",
                             walk[2] + "  0 -1 ", " 0  0  0 ", "hit", "", " 2 ", hit[0] + "  0  0 ",
                             hit[1] + " -1  0 ", " 0  0  0 "});
  for (int n = 0; n < 10; ++n) lines.push_back(" 0 ");
  lines.insert(lines.end(), {" 5 ", " 0  0  0  0  0 "});
  return crlf(lines);
}

// The frame lines of the built frames, by the frame they came from.
const std::string kA = " 1  2  1  1 ", kB = " 11  7  1  1 ", kC = " 21  12  1  1 ",
                  kD = " 31  17  1  1 ";

const std::string kBuiltEnemy =
    enemy_text(" 3 ", {kA, kB, kC, kD}, {kNoBoxes, kHitBoxLines, kAttackBoxLines, kNoBoxes},
               {" 0", " 1", " 2"}, {" 3", " 1"});

// A one-pixel frame image: FD, two zero words, L = 5, width 1 x 8, height 1, the pixel.
std::vector<uint8_t> one_pixel_image(int colour) {
  return {0xFD, 0, 0, 0, 0, 5, 0, 8, 0, 1, 0, static_cast<uint8_t>(colour)};
}

struct Saved {
  std::string enemy;
  std::vector<std::vector<uint8_t>> images;
};

Saved saved(Editor& ed) {
  DocumentFiles doc = snapshot_document(ed);
  const std::vector<uint8_t> bytes = enemy_file_bytes(doc.data);
  return {std::string(bytes.begin(), bytes.end()), doc.images};
}

std::string keys(const std::vector<int>& codes) {
  std::string s;
  for (int c : codes) s += "keydown " + std::to_string(c) + "\n";
  for (auto c = codes.rbegin(); c != codes.rend(); ++c) s += "keyup " + std::to_string(*c) + "\n";
  return s + "wait 1\n";
}
constexpr int kCtrl = 29, kShift = 42, kInsert = 82, kDelete = 83, kPageUp = 73, kPageDown = 81;
constexpr int kKeyB = 48, kKeyD = 32, kKeyZ = 44;

// Frame 1 after Insert is empty, and a Save stops at the first empty frame: a dab of colour 47
// (the starting colour) at (50, 50) makes it a frame, as a user painting it would.
const std::string kDabAt50 = "mouse 51 51\ndown left\nup left\nwait 1\n";

struct CommandCase {
  const char* name;
  std::string script;
  std::string enemy;               // written out by hand
  std::vector<int> image_colours;  // the one pixel of each saved frame's image
  int shown_frame;
};

const CommandCase kCases[] = {
    {"insert",
     keys({kInsert}) + kDabAt50,
     enemy_text(" 4 ", {kA, " 50  50  1  1 ", kB, kC, kD},
                {kNoBoxes, kNoBoxes, kHitBoxLines, kAttackBoxLines, kNoBoxes}, {" 0", " 2", " 3"},
                {" 4", " 2"}),
     {101, 47, 102, 103, 104},
     1},
    {"duplicate",
     keys({kCtrl, kKeyD}),
     enemy_text(" 4 ", {kA, kB, kB, kC, kD},
                {kNoBoxes, kHitBoxLines, kHitBoxLines, kAttackBoxLines, kNoBoxes},
                {" 0", " 1", " 3"}, {" 4", " 1"}),
     {101, 102, 102, 103, 104},
     2},
    {"delete",
     keys({kDelete}),
     enemy_text(" 2 ", {kA, kC, kD}, {kNoBoxes, kAttackBoxLines, kNoBoxes}, {" 0", "-1", " 1"},
                {" 2", "-1"}),
     {101, 103, 104},
     1},
    {"move back",
     keys({kCtrl, kPageUp}),
     enemy_text(" 3 ", {kB, kA, kC, kD}, {kHitBoxLines, kNoBoxes, kAttackBoxLines, kNoBoxes},
                {" 1", " 0", " 2"}, {" 3", " 0"}),
     {102, 101, 103, 104},
     0},
    {"move on",
     keys({kCtrl, kPageDown}),
     enemy_text(" 3 ", {kA, kC, kB, kD}, {kNoBoxes, kAttackBoxLines, kHitBoxLines, kNoBoxes},
                {" 0", " 2", " 1"}, {" 3", " 2"}),
     {101, 103, 102, 104},
     2},
    {"boxes to the next frame",
     keys({kKeyB}),
     enemy_text(" 3 ", {kA, kB, kC, kD}, {kNoBoxes, kHitBoxLines, kHitBoxLines, kNoBoxes},
                {" 0", " 1", " 2"}, {" 3", " 1"}),
     {101, 102, 103, 104},
     1},
    {"boxes to every painted frame",
     keys({kShift, kKeyB}),
     enemy_text(" 3 ", {kA, kB, kC, kD}, {kHitBoxLines, kHitBoxLines, kHitBoxLines, kHitBoxLines},
                {" 0", " 1", " 2"}, {" 3", " 1"}),
     {101, 102, 103, 104},
     1},
};

TEST(FrameCommands, EachCommandSavesTheEnemyWrittenByHandAndOneUndoGivesTheFirstBack) {
  for (const CommandCase& c : kCases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    auto ed = started_editor();
    build_enemy(*ed);
    const Saved before = saved(*ed);
    ASSERT_EQ(before.enemy, kBuiltEnemy);
    for (int k = 0; k < kFrames; ++k) EXPECT_EQ(before.images[k], one_pixel_image(101 + k));

    play(*ed, c.script);
    const Saved after = saved(*ed);
    EXPECT_EQ(after.enemy, c.enemy);
    ASSERT_EQ(after.images.size(), c.image_colours.size());
    for (size_t f = 0; f < c.image_colours.size(); ++f)
      EXPECT_EQ(after.images[f], one_pixel_image(c.image_colours[f])) << "frame " << f;
    EXPECT_EQ(ed->st.current_frame, c.shown_frame);
    for (int f = static_cast<int>(c.image_colours.size()); f < kFrameCount; ++f)
      EXPECT_FALSE(frame_is_painted(*ed, f)) << "frame " << f;

    // The insert's dab is a change of its own; one undo more takes the insert back.
    const bool dabbed = c.script.find("mouse") != std::string::npos;
    play(*ed, keys({kCtrl, kKeyZ}) + (dabbed ? keys({kCtrl, kKeyZ}) : ""));
    const Saved undone = saved(*ed);
    EXPECT_EQ(undone.enemy, before.enemy);
    EXPECT_EQ(undone.images, before.images);
  }
}

// Insert and Duplicate are refused while frame 41 is painted or shown by a step of a behaviour
// in use; a step of a row past the behaviour count does not count, and frame 40 in use is no
// bar. A refusal changes nothing and says so in a notice.
TEST(FrameCommands, InsertIsRefusedWhileFrame41IsInUse) {
  struct Case {
    const char* name;
    void (*use)(Editor&);
    bool refused;
  };
  const Case cases[] = {
      {"frame 41 painted", [](Editor& ed) { set_frame_px(ed, 41, 99, 99, 5); }, true},
      {"frame 41 shown by a step", [](Editor& ed) { ed.data.step_frame[3][2] = 41; }, true},
      {"frame 41 in a step past the count", [](Editor& ed) { ed.data.step_frame[4][2] = 41; },
       false},
      {"frame 40 painted", [](Editor& ed) { set_frame_px(ed, 40, 99, 99, 5); }, false},
  };
  for (const Case& c : cases) {
    for (const std::vector<int>& key : {std::vector<int>{kInsert}, {kCtrl, kKeyD}}) {
      SCOPED_TRACE(std::string(c.name) + (key.size() == 1 ? ", insert" : ", duplicate"));
      ScratchDir dir;
      auto ed = started_editor();
      build_enemy(*ed);
      ed->data.behaviour_step_count[2] = 3;  // step 3 of "hit" counts, step 4 does not
      c.use(*ed);
      const Saved before = saved(*ed);
      play(*ed, keys(key));  // the script ends while the notice waits for its OK
      const bool notice_up = get_pixel(ed->gk, kScreenLayer, 160, 76) == kColourDialog;
      EXPECT_EQ(notice_up, c.refused);
      if (c.refused) {
        EXPECT_EQ(saved(*ed).enemy, before.enemy);
        EXPECT_EQ(cell_pixel(*ed, 1, 11, 7), 102);
      } else {
        EXPECT_EQ(cell_pixel(*ed, 2, 11, 7), 102);  // frame 1 moved up
      }
    }
  }
}

// While a selection floats the frames stay where they are, and a notice says why.
TEST(FrameCommands, AFloatingSelectionRefusesThem) {
  ScratchDir dir;
  auto ed = started_editor();
  build_enemy(*ed);
  const Saved before = saved(*ed);
  ed->st.selection_active = 1;
  ed->st.underlying_frame = 1;
  ed->st.current_frame = kFloatingCell;
  play(*ed, keys({kDelete}));
  EXPECT_EQ(get_pixel(ed->gk, kScreenLayer, 160, 76), kColourDialog);
  EXPECT_EQ(saved(*ed).enemy, before.enemy);
}

// The keys are the main loop's: while a field of the behaviours panel takes the keys, they
// move no frame and copy no box.
TEST(FrameCommands, KeysTakenByAFieldMoveNoFrame) {
  ScratchDir dir;
  auto ed = started_editor();
  build_enemy(*ed);
  const Saved before = saved(*ed);
  // The behaviours tool, then the first Follow field of behaviour 1; Esc leaves the field.
  play(*ed, click(116, 57) + "mouse 240 30\nwait 1\ndown left\nup left\n" + keys({kKeyB}) +
                keys({kDelete}) + keys({kInsert}) + keys({kCtrl, kPageDown}) +
                "keydown 1\nkeyup 1\nwait 2\n");
  EXPECT_EQ(saved(*ed).enemy, before.enemy);
  EXPECT_EQ(ed->st.current_frame, 1);
}

// The More menu's rows of these commands do what their keys do. The menu stands on the spare
// button's bottom edge, y 195, its rows 10 pixels high from 2 pixels inside its top (rows that
// do not fit between y 11 and 195 so share the height, 9 pixels at least).
TEST(FrameCommands, TheMoreMenuRowsRunWhatTheKeysRun) {
  const auto entries = more_menu_entries();
  const int pitch = std::clamp((195 - 11 - 2) / static_cast<int>(entries.size()), 9, 10);
  const int top = 195 - (pitch * static_cast<int>(entries.size()) + 2);
  const struct {
    const char* label;
    std::vector<int> keys;
  } rows[] = {
      {"Insert frame", {kInsert}},
      {"Duplicate frame", {kCtrl, kKeyD}},
      {"Delete frame", {kDelete}},
      {"Move frame back", {kCtrl, kPageUp}},
      {"Move frame on", {kCtrl, kPageDown}},
      {"Copy boxes to next", {kKeyB}},
      {"Copy boxes to painted", {kShift, kKeyB}},
      {"Preview", {63}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.label);
    int row = -1;
    for (size_t i = 0; i < entries.size(); ++i)
      if (std::string(entries[i].label) == r.label) row = static_cast<int>(i);
    ASSERT_GE(row, 0);
    ScratchDir dir;
    auto by_menu = started_editor();
    auto by_key = started_editor();
    build_enemy(*by_menu);
    build_enemy(*by_key);
    // The preview is still up when the scripts end: its screens are compared.
    play(*by_menu, click(15, 190) + "wait 1\n" + click(30, top + 3 + pitch * row + 4) + "wait 2\n");
    play(*by_key, keys(r.keys) + "wait 2\n");
    EXPECT_EQ(saved(*by_menu).enemy, saved(*by_key).enemy);
    const bool preview = std::string(r.label) == "Preview";
    EXPECT_EQ(saved(*by_key).enemy == kBuiltEnemy, preview) << "only the preview changes nothing";
    EXPECT_EQ(by_menu->st.current_frame, by_key->st.current_frame);
    EXPECT_EQ(by_menu->history.position, by_key->history.position);
    if (preview) {
      EXPECT_TRUE(shows_text(*by_menu, kScreenLayer, "Step 1 of 3  Frame 0", 2, 2, kColourWhite));
      EXPECT_TRUE(by_menu->gk.layers[kScreenLayer] == by_key->gk.layers[kScreenLayer]);
    }
  }
}

// The frame sheet (F6): 9 cells of 35 pixels across from x 2, 5 down from y 12, each a ring of
// one pixel about a 33 x 33 thumbnail; frame f is in column f mod 9, row f / 9.
constexpr int kF6 = 64, kEsc = 1;
int sheet_x(int f) { return 2 + 35 * (f % 9); }
int sheet_y(int f) { return 12 + 35 * (f / 9); }
// A press on frame `from`'s cell carried to frame `to`'s and released there.
std::string sheet_drag(int from, int to) {
  return move_to(sheet_x(from) + 17, sheet_y(from) + 17) + "down left\n" +
         move_to(sheet_x(to) + 10, sheet_y(to) + 20) + move_to(sheet_x(to) + 17, sheet_y(to) + 17) +
         "up left\nwait 1\n";
}
const std::string kOpenSheet = keys({kF6});
const std::string kLeaveSheet = keys({kEsc}) + "wait 1\n";

const CommandCase kSheetCases[] = {
    // Frame 1 taken to place 3: frames 2 and 3 move back one; the current frame (1) follows it.
    {"drag 1 onto 3",
     kOpenSheet + sheet_drag(1, 3) + kLeaveSheet,
     enemy_text(" 3 ", {kA, kC, kD, kB}, {kNoBoxes, kAttackBoxLines, kNoBoxes, kHitBoxLines},
                {" 0", " 3", " 1"}, {" 2", " 3"}),
     {101, 103, 104, 102},
     3},
    // Frame 3 taken to place 0: frames 0..2 move on one; the current frame 1 is now at 2.
    {"drag 3 onto 0",
     kOpenSheet + sheet_drag(3, 0) + kLeaveSheet,
     enemy_text(" 3 ", {kD, kA, kB, kC}, {kNoBoxes, kNoBoxes, kHitBoxLines, kAttackBoxLines},
                {" 1", " 2", " 3"}, {" 0", " 2"}),
     {104, 101, 102, 103},
     2},
    {"Delete over frame 2",
     kOpenSheet + move_to(sheet_x(2) + 5, sheet_y(2) + 5) + keys({kDelete}) + kLeaveSheet,
     enemy_text(" 2 ", {kA, kB, kD}, {kNoBoxes, kHitBoxLines, kNoBoxes}, {" 0", " 1", "-1"},
                {" 2", " 1"}),
     {101, 102, 104},
     1},
    {"Ctrl+D over frame 0",
     kOpenSheet + move_to(sheet_x(0) + 5, sheet_y(0) + 5) + keys({kCtrl, kKeyD}) + kLeaveSheet,
     enemy_text(" 4 ", {kA, kA, kB, kC, kD},
                {kNoBoxes, kNoBoxes, kHitBoxLines, kAttackBoxLines, kNoBoxes}, {" 0", " 2", " 3"},
                {" 4", " 2"}),
     {101, 101, 102, 103, 104},
     1},
};

TEST(FrameSheet, ADragOrAKeyRearrangesAsTheFrameCommandsDoInOneUndoStep) {
  for (const CommandCase& c : kSheetCases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    auto ed = started_editor();
    build_enemy(*ed);
    play(*ed, c.script);
    const Saved after = saved(*ed);
    EXPECT_EQ(after.enemy, c.enemy);
    ASSERT_EQ(after.images.size(), c.image_colours.size());
    for (size_t f = 0; f < c.image_colours.size(); ++f)
      EXPECT_EQ(after.images[f], one_pixel_image(c.image_colours[f])) << "frame " << f;
    EXPECT_EQ(ed->st.current_frame, c.shown_frame);
    EXPECT_TRUE(shows_text(*ed, kUiLayer, std::to_string(c.shown_frame), 90, 112, kColourWhite))
        << "back on the editor, showing the current frame";
    EXPECT_EQ(ed->history.position, 1u);
    play(*ed, keys({kCtrl, kKeyZ}));
    EXPECT_EQ(saved(*ed).enemy, kBuiltEnemy) << "one undo gives the first enemy back";
  }
}

// Two changes in one visit are two undo steps: the first undo gives back the enemy after the
// first change alone (frame 0 deleted: frames B, C, D; walk's step on frame 0 not set).
TEST(FrameSheet, EachChangeOnTheSheetIsAnUndoStepOfItsOwn) {
  ScratchDir dir;
  auto ed = started_editor();
  build_enemy(*ed);
  play(*ed, kOpenSheet + move_to(sheet_x(0) + 5, sheet_y(0) + 5) + keys({kDelete}) +
                sheet_drag(0, 2) + kLeaveSheet);
  EXPECT_EQ(ed->history.position, 2u);
  play(*ed, keys({kCtrl, kKeyZ}));
  EXPECT_EQ(saved(*ed).enemy,
            enemy_text(" 2 ", {kB, kC, kD}, {kHitBoxLines, kAttackBoxLines, kNoBoxes},
                       {"-1", " 0", " 1"}, {" 2", " 0"}));
  play(*ed, keys({kCtrl, kKeyZ}));
  EXPECT_EQ(saved(*ed).enemy, kBuiltEnemy);
}

TEST(FrameSheet, AClickShowsThatFrameAndRightClickOrEscLeaveChangingNothing) {
  struct Case {
    const char* name;
    std::string script;
    int shown;
  };
  const Case cases[] = {
      {"click on frame 2", click(sheet_x(2) + 17, sheet_y(2) + 17) + "wait 1\n", 2},
      {"click on frame 40", click(sheet_x(40) + 1, sheet_y(40) + 33) + "wait 1\n", 40},
      {"right click", move_to(100, 100) + "down right\nwait 1\nup right\nwait 1\n", 1},
      {"Esc", kLeaveSheet, 1},
      {"a drag off the frames",
       move_to(sheet_x(0) + 5, sheet_y(0) + 5) + "down left\n" + move_to(318, 198) + "up left\n" +
           kLeaveSheet,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    auto ed = started_editor();
    build_enemy(*ed);
    play(*ed, kOpenSheet + c.script);
    EXPECT_EQ(saved(*ed).enemy, kBuiltEnemy);
    EXPECT_EQ(ed->st.current_frame, c.shown);
    EXPECT_EQ(ed->history.position, 0u);
    EXPECT_TRUE(shows_text(*ed, kScreenLayer, std::to_string(c.shown), 90, 112, kColourWhite))
        << "the editor, showing the frame";
    EXPECT_EQ(get_pixel(ed->gk, kScreenLayer, 200, 100), get_pixel(ed->gk, kUiLayer, 200, 100))
        << "the sheet is gone from the screen";
  }
}

// The sheet's screen after a drag: each thumbnail pixel (i, j) is frame pixel (3i + 1, 3j + 1) of
// the frame now in that place; the current frame's ring is white; the frames the current
// behaviour's steps show (behaviour 1: frames 0, 1, 2 before the drag) are underlined in 47.
TEST(FrameSheet, TheScreenShowsEveryFrameAtAThirdWithTheCurrentOneFramed) {
  ScratchDir dir;
  auto ed = started_editor();
  build_enemy(*ed);
  // Frame k also holds colour 110 + k at (61, 61) and (97, 97): thumbnail pixels (20, 20) and
  // (32, 32), clear of the number in the thumbnail's corner.
  for (int k = 0; k < kFrames; ++k) {
    set_frame_px(*ed, k, 61, 61, 110 + k);
    set_frame_px(*ed, k, 97, 97, 110 + k);
  }
  play(*ed, kOpenSheet + sheet_drag(0, 2) + move_to(300, 190) + "wait 1\n");
  const int now_at[] = {1, 2, 0, 3};  // the frame each of places 0..3 shows after the drag
  auto screen = [&](int x, int y) { return get_pixel(ed->gk, kScreenLayer, x, y); };
  for (int p = 0; p < kFrames; ++p) {
    SCOPED_TRACE(p);
    const int tx = sheet_x(p) + 1, ty = sheet_y(p) + 1;
    EXPECT_EQ(screen(tx + 20, ty + 20), 110 + now_at[p]);
    EXPECT_EQ(screen(tx + 32, ty + 32), 110 + now_at[p]);
    EXPECT_EQ(screen(tx + 21, ty + 20), 0) << "frame pixel (64, 61), empty";
    EXPECT_TRUE(shows_text(*ed, kScreenLayer, std::to_string(p), tx, ty, kColourWhite));
    const int ring = screen(sheet_x(p) + 34, sheet_y(p) + 10);
    EXPECT_EQ(ring == kColourWhite, p == 0) << "the current frame, 1, now stands at place 0";
    // Walk's steps named frames 0, 1, 2, which now stand at places 2, 0, 1.
    EXPECT_EQ(screen(sheet_x(p) + 10, sheet_y(p) + 34) == kColourHighlight, p <= 2);
  }
  EXPECT_EQ(screen(sheet_x(41) + 1 + 20, sheet_y(41) + 1 + 20), 0) << "frame 41, empty";
  EXPECT_EQ(screen(318, 198), 112) << "the sheet's background";
}

}  // namespace
