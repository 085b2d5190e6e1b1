#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "effects/rotate.h"
#include "support.h"

namespace {

constexpr int kFrame = 4;  // layer 4 at (100, 100), between frames 1, 3 and 5
constexpr int kFrameLayer = 4, kMaskLayer = 12;
constexpr int kKeyEsc = 1, kKeyRight = 77;

int pattern(int x, int y) { return (3 * x + 5 * y) % 200 + 1; }

// Stamp angle 128 at zoom 100 takes destination (i, j) of the 144 x 144 block from
// (144 - i, 144 - j); in frame coordinates (x, y) comes from (100 - x, 100 - y), and row 0 and
// column 0, whose sources lie on the block's empty margin, end up 0.
int half_turned(const std::function<int(int, int)>& before, int x, int y) {
  return x >= 1 && y >= 1 ? before(100 - x, 100 - y) : 0;
}

class EffectsRotate : public ::testing::Test {
 protected:
  ScratchDir dir;
  std::unique_ptr<Editor> ed = started_editor();
  QueueBackend q;

  void SetUp() override {
    ed->gk.backend = &q;
    ed->st.current_frame = kFrame;
  }
  void fill_frame(int frame, const std::function<int(int, int)>& colour) {
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x) set_frame_px(*ed, frame, x, y, colour(x, y));
  }
  void click(int x, int y) {
    q.mouse(x, y);
    q.left(true);
    q.left(false);
  }
  void set_angle_to_half_turn() { click(233, 151); }
  void ok() { click(200, 180); }
  void cancel() { click(260, 180); }
  void check(std::function<void()> f) {
    q.changes.push_back([f](FrameInput&) { f(); });
  }
  void run(bool ends_on_esc = false) {
    if (!ends_on_esc) q.wait(1);  // the frame end of the pass that reads the last input
    rotate_dialog(*ed);
    EXPECT_EQ(q.next, q.changes.size()) << "the dialog ended before its last input";
  }
};

TEST_F(EffectsRotate, OkWithoutChangeLeavesTheFrame) {
  fill_frame(kFrame, pattern);
  fill_frame(1, [](int x, int y) { return x + y + 1; });
  fill_frame(3, [](int, int y) { return y + 1; });
  fill_frame(5, [](int x, int) { return x + 1; });
  const Layer frames = ed->gk.layers[kFrameLayer], mask = ed->gk.layers[kMaskLayer];
  ok();
  run();
  EXPECT_EQ(ed->gk.layers[kFrameLayer], frames);
  EXPECT_EQ(ed->gk.layers[kMaskLayer], mask);
}

TEST_F(EffectsRotate, AngleSliderAt233TurnsByHalfATurn) {
  fill_frame(kFrame, pattern);
  set_angle_to_half_turn();
  check([this] {
    // 2.55 * (233 - 183) = 127.5: the label shows 127.5 * 359 / 255 = 179.5 cut to 179, the
    // ring follows the three digits, and the thumb sits at 127.5 * 100 / 255 + 183 = 233.
    EXPECT_TRUE(shows_text(*ed, kDialogLayer, "Angle: 179", 184, 140, kColourWhite));
    for (auto [x, y] : {std::pair{265, 141}, {267, 141}, {266, 140}, {266, 142}})
      EXPECT_EQ(get_pixel(ed->gk, kDialogLayer, x, y), kColourWhite) << x << "," << y;
    EXPECT_EQ(get_pixel(ed->gk, kDialogLayer, 232, 149), kColourWhite);
    EXPECT_EQ(get_pixel(ed->gk, kDialogLayer, 234, 153), kColourWhite);
  });
  ok();
  run();
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x)
      ASSERT_EQ(frame_pixel(*ed, kFrame, x, y), half_turned(pattern, x, y)) << x << "," << y;
}

TEST_F(EffectsRotate, SliderLabelsAndThumbs) {
  struct Case {
    int x, track_row;
    const char* label;
    int label_row, thumb_left;
  };
  const Case cases[] = {
      {183, 151, "Angle: 0", 140, 182},   {283, 151, "Angle: 359", 140, 282},
      {221, 168, "Zoom:  99%", 157, 221}, {222, 168, "Zoom:  102%", 157, 222},
      {183, 168, "Zoom:  3%", 157, 183},  {283, 168, "Zoom:  258%", 157, 283},
  };
  for (const Case& c : cases) {
    click(c.x, c.track_row);
    check([this, c] {
      EXPECT_TRUE(shows_text(*ed, kDialogLayer, c.label, 184, c.label_row, kColourWhite))
          << c.label;
      for (int y = c.track_row - 2; y <= c.track_row + 2; ++y) {
        EXPECT_EQ(get_pixel(ed->gk, kDialogLayer, c.thumb_left, y), kColourWhite) << c.label;
        EXPECT_EQ(get_pixel(ed->gk, kDialogLayer, c.thumb_left + 2, y), kColourWhite) << c.label;
      }
      EXPECT_NE(get_pixel(ed->gk, kDialogLayer, c.thumb_left + 3, c.track_row - 2), kColourWhite)
          << c.label;
    });
  }
  cancel();
  run();
}

TEST_F(EffectsRotate, PanningRightAtAngleZeroStopsAtTheLimit) {
  set_frame_px(*ed, kFrame, 0, 50, 77);
  const Layer frames = ed->gk.layers[kFrameLayer];
  q.key(kKeyRight, true);
  // Frame pixel (0, 50) is shown at (185, 85) without pan; each pass moves it one pixel right
  // until pan x reaches -88.
  for (int pass = 1; pass <= 95; ++pass) {
    const int shown_x = 185 + std::min(pass, 88);
    check([this, shown_x] {
      EXPECT_EQ(get_pixel(ed->gk, kDialogLayer, shown_x, 85), 77) << shown_x;
      EXPECT_EQ(get_pixel(ed->gk, kDialogLayer, shown_x - 1, 85), 0) << shown_x;  // solid stamp
    });
  }
  q.key(kKeyEsc, true);
  run(true);
  EXPECT_EQ(ed->gk.layers[kFrameLayer], frames);
}

TEST_F(EffectsRotate, CancelLeavesTheFrame) {
  fill_frame(kFrame, pattern);
  const Layer frames = ed->gk.layers[kFrameLayer];
  set_angle_to_half_turn();
  cancel();
  run();
  EXPECT_EQ(ed->gk.layers[kFrameLayer], frames);
}

TEST_F(EffectsRotate, PressOnCancelReleasedOverOkDoesNothing) {
  fill_frame(kFrame, pattern);
  const Layer frames = ed->gk.layers[kFrameLayer];
  set_angle_to_half_turn();
  q.mouse(260, 180);
  q.left(true);
  q.changes.push_back([](FrameInput& i) {
    i.mouse_x = 200;  // onto OK and released there in one frame
    i.left = false;
  });
  q.wait(3);
  q.key(kKeyEsc, true);
  run(true);
  EXPECT_EQ(ed->gk.layers[kFrameLayer], frames);
}

TEST_F(EffectsRotate, OkWithASelectionTurnsTheMask) {
  // A floating selection: the lifted pixels in cell 45 (layer 11 at (0, 100)), the mask in
  // cell 48 (layer 12 at (0, 0)).
  auto mask = [](int x, int y) { return x >= 10 && x < 30 && y >= 20 && y < 60 ? 1 : 0; };
  auto lifted = [&](int x, int y) { return mask(x, y) ? pattern(x, y) : 0; };
  ed->st.current_frame = kFloatingCell;
  ed->st.underlying_frame = kFrame;
  ed->st.selection_active = 1;
  ed->st.draw_mode = DrawMode::InSelection;
  fill_frame(kFloatingCell, lifted);
  fill_frame(kMaskCell, mask);
  fill_frame(kScratchCell, pattern);  // the rest of layer 12 is left alone
  fill_frame(49, pattern);
  set_angle_to_half_turn();
  ok();
  run();
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) {
      ASSERT_EQ(frame_pixel(*ed, kMaskCell, x, y), half_turned(mask, x, y)) << x << "," << y;
      ASSERT_EQ(frame_pixel(*ed, kFloatingCell, x, y), half_turned(lifted, x, y)) << x << "," << y;
      ASSERT_EQ(frame_pixel(*ed, kScratchCell, x, y), pattern(x, y));
      ASSERT_EQ(frame_pixel(*ed, 49, x, y), pattern(x, y));
    }
  EXPECT_EQ(ed->st.cell_layer, 11);  // located on the current frame again
  EXPECT_EQ(ed->st.cell_y, 100);
  EXPECT_EQ(ed->outline.outline_dirty, 1);  // the outline is rebuilt from the turned mask
}

}  // namespace
