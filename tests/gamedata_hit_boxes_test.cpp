#include <gtest/gtest.h>

#include "core/cells.h"
#include "gamedata/hit_boxes.h"
#include "support.h"

namespace {

// Scan codes of the digit row.
constexpr int kKey0 = 11, kKey3 = 4, kKey5 = 6, kKey7 = 8;

class GamedataHitBoxes : public ::testing::Test {
 protected:
  ScratchDir dir;
  std::unique_ptr<Editor> ed = started_editor();
  QueueBackend q;

  void SetUp() override { ed->gk.backend = &q; }
  void click(int x, int y) {
    q.mouse(x, y);
    q.left(true);
    q.left(false);
  }
  void press_key(int code) {
    q.key(code, true);
    q.key(code, false);
  }
  void click_ok() { click(205, 188); }
  void click_cancel() { click(265, 188); }
  // Runs a check on the screen once the pass that read the last input has acted on it.
  void then(std::function<void()> check) {
    q.wait(1);
    q.changes.push_back([check](FrameInput&) { check(); });
  }
  void run() {
    q.wait(2);
    hit_box_dialog(*ed);
  }
  int dialog_px(int x, int y) const { return get_pixel(ed->gk, kDialogLayer, x, y); }
};

void expect_box(const BoxRecord& b, int x0, int y0, int x1, int y1, int value) {
  EXPECT_EQ(b.x0, x0);
  EXPECT_EQ(b.y0, y0);
  EXPECT_EQ(b.x1, x1);
  EXPECT_EQ(b.y1, y1);
  EXPECT_EQ(b.value, value);
}

TEST_F(GamedataHitBoxes, PictureDragSetsCornersOfTheSelectedBox) {
  click(190, 176);  // hit box 1
  q.mouse(200, 50);
  q.left(true);       // first corner (15, 23)
  q.mouse(250, 100);  // second corner (65, 73)
  q.mouse(300, 100);  // off the picture: nothing moves
  q.mouse(260, 110);  // back on it: the second corner goes on (75, 83)
  q.left(false);
  // A press at the picture's corner released at once moves only the first corner.
  q.mouse(185, 27);
  q.left(true);
  q.left(false);
  then([this] { EXPECT_EQ(dialog_px(185, 27), 0) << "a box in no use is not drawn"; });
  press_key(kKey3);
  then([this] {
    EXPECT_EQ(dialog_px(185, 27), kColourHighlight);
    EXPECT_EQ(dialog_px(185 + 75, 27 + 83), kColourHighlight);
    EXPECT_EQ(dialog_px(185 + 40, 27), kColourHighlight);
    EXPECT_EQ(dialog_px(185 + 40, 27 + 40), 0);
  });
  click_ok();
  run();
  expect_box(ed->data.boxes[kHitBox1][0], 0, 0, 75, 83, 3);
  expect_box(ed->data.boxes[kAttackBox1][0], 0, 0, 0, 0, 0);
}

TEST_F(GamedataHitBoxes, DigitsShiftIntoTheField) {
  ed->data.boxes[kAttackBox1][0] = {10, 10, 30, 30, 5};
  struct Step {
    int key;
    const char* field;
    bool drawn;
  };
  const Step steps[] = {
      {kKey0, "50", true}, {kKey7, " 7", true}, {kKey0, "70", true}, {kKey0, " 0", false}};
  then([this] { EXPECT_TRUE(shows_text(*ed, kDialogLayer, " 5", 203, 152, kColourWhite)); });
  for (const Step& s : steps) {
    press_key(s.key);
    then([this, s] {
      EXPECT_TRUE(shows_text(*ed, kDialogLayer, s.field, 203, 152, kColourWhite)) << s.field;
      EXPECT_EQ(dialog_px(195, 37) == kColourHighlight, s.drawn) << s.field;
    });
  }
  click_ok();
  run();
  expect_box(ed->data.boxes[kAttackBox1][0], 10, 10, 30, 30, 0);
}

TEST_F(GamedataHitBoxes, DigitKeysAreReadAfterTheScreenIsShown) {
  // A pass reads the pointer and the button, shows the screen (input changes then) and only
  // then looks at the digit keys. A key that goes down as the button comes up over attack box 2
  // is therefore typed while attack box 1 is still selected, before the release chooses box 2.
  q.mouse(260, 155);
  q.left(true);
  q.changes.push_back([](FrameInput& in) {
    in.left = false;
    in.keys[kKey5] = true;
  });
  q.key(kKey5, false);
  click_ok();
  run();
  EXPECT_EQ(ed->data.boxes[kAttackBox1][0].value, 5);
  EXPECT_EQ(ed->data.boxes[kAttackBox2][0].value, 0);
}

TEST_F(GamedataHitBoxes, FrameButtonsStopAtTheEndsAndFieldsCarryOver) {
  ed->st.current_frame = 40;
  ed->data.boxes[kAttackBox1][40].value = 9;
  click(198, 135);  // next: 41
  click(198, 135);  // next: still 41
  then([this] { EXPECT_TRUE(shows_text(*ed, kDialogLayer, "Frame: 41", 208, 131, kColourWhite)); });
  click(200, 155);  // choosing a box stores the field " 9" in the frame shown
  click_ok();
  run();
  EXPECT_EQ(ed->data.boxes[kAttackBox1][41].value, 9);
  EXPECT_EQ(ed->data.boxes[kAttackBox1][40].value, 9);
  EXPECT_EQ(ed->st.current_frame, 40);

  ed->st.current_frame = 1;
  click(188, 135);  // previous: 0
  click(188, 135);  // previous: still 0
  then([this] { EXPECT_TRUE(shows_text(*ed, kDialogLayer, "Frame: 0", 208, 131, kColourWhite)); });
  click_cancel();
  run();
}

TEST_F(GamedataHitBoxes, CancelDropsEveryEdit) {
  ed->data.boxes[kAttackBox2][0] = {1, 2, 3, 4, 12};
  ed->data.boxes[kHitBox2][1] = {50, 60, 70, 80, 7};
  const FrameBoxes before = ed->data.boxes;
  press_key(kKey5);  // attack box 1 of frame 0 gets 5
  q.mouse(220, 60);
  q.left(true);
  q.mouse(230, 70);
  q.left(false);
  click(250, 155);  // attack box 2
  press_key(kKey7);
  click(198, 135);  // frame 1
  click(250, 176);  // hit box 2: stores " 7"... into frame 1's attack box 2 first
  press_key(kKey3);
  click_cancel();
  run();
  for (int kind = 0; kind < 4; ++kind)
    for (int f = 0; f < kFrameCount; ++f) {
      const BoxRecord& b = before[kind][f];
      expect_box(ed->data.boxes[kind][f], b.x0, b.y0, b.x1, b.y1, b.value);
    }
}

TEST_F(GamedataHitBoxes, FloatingSelectionEditsTheFrameUnderIt) {
  ed->st.selection_active = 1;
  ed->st.underlying_frame = 7;
  ed->st.current_frame = kFloatingCell;
  set_frame_px(*ed, 7, 5, 5, 77);
  locate_frame(*ed, kFloatingCell);
  set_pixel(ed->gk, ed->st.cell_layer, ed->st.cell_x + 3, ed->st.cell_y + 4, 99);
  then([this] {
    EXPECT_TRUE(shows_text(*ed, kDialogLayer, "Frame: 7", 208, 131, kColourWhite));
    EXPECT_EQ(dialog_px(185 + 5, 27 + 5), 77);
    EXPECT_EQ(dialog_px(185 + 3, 27 + 4), 99) << "the floating pixels show as on the canvas";
  });
  press_key(kKey3);
  click_ok();
  run();
  EXPECT_EQ(ed->data.boxes[kAttackBox1][7].value, 3);
  EXPECT_EQ(ed->st.current_frame, kFloatingCell);
}

}  // namespace
