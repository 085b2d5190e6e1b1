#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/dialog_controls.h"
#include "effects/blur.h"
#include "support.h"

namespace {

constexpr int kFrame = 4;  // layer 4 at (100, 100)

class EffectsBlur : public ::testing::Test {
 protected:
  ScratchDir dir;
  std::unique_ptr<Editor> ed = started_editor();
  QueueBackend q;

  // Entries 0..31 are the even greys (2i, 2i, 2i), each with a cache key of its own; the rest
  // are far from every grey. A grey v then matches entry v \ 2, the lower one of a tie.
  void SetUp() override {
    ed->gk.backend = &q;
    for (int i = 0; i < 256; ++i) {
      const auto v = static_cast<int16_t>(i < 32 ? 2 * i : 0);
      ed->palette.entries[i] = i < 32 ? Rgb6{v, v, v} : Rgb6{0, 63, 0};
    }
    clear_layer(ed->gk, kColourCacheLayer);
    ed->st.current_frame = kFrame;
  }
  void put(int x, int y, int colour) { set_frame_px(*ed, kFrame, x, y, colour); }
  int get(int x, int y) const { return frame_pixel(*ed, kFrame, x, y); }

  // The pointer comes to rest before the press, as a hand does.
  void press_at(int x, int y) {
    q.mouse(x, y);
    q.left(true);
  }
  void click(int x, int y) {
    press_at(x, y);
    q.left(false);
  }
  void set_slider(int x, int track_row) { click(x, track_row); }
  void finish_preview() { q.wait(105); }
  void ok() { click(200, 188); }
  void cancel() { click(260, 188); }
  void run() {
    q.wait(1);  // the frame end of the pass that reads the last input
    blur_dialog(*ed);
    EXPECT_EQ(q.next, q.changes.size()) << "the dialog ended before its last input";
  }
};

TEST_F(EffectsBlur, RadiusOneAveragesTheFullSquare) {
  put(50, 50, 31);  // (62, 62, 62)
  set_slider(187, 143);
  finish_preview();
  ok();
  run();
  // 62 / 9 = 6.9 rounds to 7, halfway between greys 6 and 8: entry 3. The corners take part.
  for (int y = 45; y <= 55; ++y)
    for (int x = 45; x <= 55; ++x)
      EXPECT_EQ(get(x, y), std::abs(x - 50) <= 1 && std::abs(y - 50) <= 1 ? 3 : 0) << x << "," << y;
}

TEST_F(EffectsBlur, RadiusOneAndAHalfReachesByColumnParity) {
  put(48, 50, 31);
  set_slider(189, 143);
  finish_preview();
  ok();
  run();
  // round(x +- 1.5) halves to even: even columns reach two columns to each side, odd ones one.
  for (int x = 40; x <= 56; ++x) EXPECT_EQ(get(x, 50) != 0, x >= 46 && x <= 50) << "column " << x;
  for (int y = 42; y <= 58; ++y) EXPECT_EQ(get(48, y) != 0, y >= 48 && y <= 52) << "row " << y;
}

TEST_F(EffectsBlur, SmallRadiiKeepEveryPixel) {
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) put(x, y, (7 * x + 3 * y) % 32);
  const Layer before = ed->gk.layers[kFrame / 6 + 4];
  for (int x : {184, 185, 186}) {  // radius 0.25, 0.5, 0.75
    set_slider(x, 143);
    finish_preview();
  }
  ok();
  run();
  EXPECT_EQ(ed->gk.layers[kFrame / 6 + 4], before);
}

TEST_F(EffectsBlur, OkIsInertWhileThePreviewIsBusy) {
  put(2, 2, 31);  // blurred within the first rows of the preview
  const Layer before = ed->gk.layers[kFrame / 6 + 4];
  q.wait(4);
  ok();
  q.wait(2);
  cancel();
  run();
  EXPECT_EQ(ed->gk.layers[kFrame / 6 + 4], before);
}

TEST_F(EffectsBlur, OkPressedWhileBusyAppliesOnReleaseOnceDone) {
  put(2, 2, 31);
  press_at(200, 188);
  q.wait(110);
  q.left(false);
  run();
  EXPECT_NE(get(3, 3), 0);
  EXPECT_NE(get(2, 2), 31);
}

TEST_F(EffectsBlur, CancelLeavesTheFrame) {
  put(50, 50, 31);
  const Layer before = ed->gk.layers[kFrame / 6 + 4];
  finish_preview();
  cancel();
  run();
  EXPECT_EQ(ed->gk.layers[kFrame / 6 + 4], before);
}

TEST_F(EffectsBlur, SliderLabelsAndThumbs) {
  struct Case {
    int x, track_row;
    const char* label;
  };
  const Case cases[] = {
      {250, 143, "Radius: 5"},     {184, 143, "Radius: .25"}, {189, 143, "Radius: 1.5"},
      {258, 160, "Hardness:150%"}, {183, 160, "Hardness:0%"}, {233, 177, "Amount:50%"},
  };
  for (const Case& c : cases) {
    set_slider(c.x, c.track_row);
    q.changes.push_back([this, c](FrameInput&) {
      EXPECT_TRUE(shows_text(*ed, kDialogLayer, c.label, 184, c.track_row - 11, kColourWhite))
          << c.label;
      // The thumb box follows the pointer: columns x - 1 and x + 1, rows track - 2..track + 2.
      for (int y = c.track_row - 2; y <= c.track_row + 2; ++y) {
        EXPECT_EQ(get_pixel(ed->gk, kDialogLayer, c.x - 1, y), kColourWhite) << c.label;
        EXPECT_EQ(get_pixel(ed->gk, kDialogLayer, c.x + 1, y), kColourWhite) << c.label;
      }
      EXPECT_EQ(get_pixel(ed->gk, kDialogLayer, c.x + 2, c.track_row - 2), kColourDialog)
          << c.label;
    });
  }
  q.changes.push_back([this](FrameInput&) {
    EXPECT_EQ(get_pixel(ed->gk, kDialogLayer, 192, 141), kColourDialog);  // the start thumb is gone
  });
  cancel();
  run();
}

TEST_F(EffectsBlur, StartLabels) {
  q.changes.push_back([this](FrameInput&) {
    EXPECT_TRUE(shows_text(*ed, kDialogLayer, "Blur:", 212, 14, kColourWhite));
    EXPECT_TRUE(shows_text(*ed, kDialogLayer, "Radius: 2", 184, 132, kColourWhite));
    EXPECT_TRUE(shows_text(*ed, kDialogLayer, "Hardness: 100%", 184, 149, kColourWhite));
    EXPECT_TRUE(shows_text(*ed, kDialogLayer, "Amount: 100%", 184, 166, kColourWhite));
    EXPECT_EQ(get_pixel(ed->gk, kDialogLayer, 190, 141), kColourWhite);
    EXPECT_EQ(get_pixel(ed->gk, kDialogLayer, 232, 158), kColourWhite);
    EXPECT_EQ(get_pixel(ed->gk, kDialogLayer, 284, 179), kColourWhite);
    EXPECT_EQ(get_pixel(ed->gk, kDialogLayer, 184, 26), kColourBusy);  // the preview frame, busy
  });
  cancel();
  run();
}

// Hardness and amount on one lit pixel (grey 62) of an empty frame, worked by hand. Palette
// entries 0..31 are the even greys, so a grey v matches entry v \ 2.
TEST(EffectsBlurRow, HardnessWeightsAndAmountMix) {
  struct Case {
    const char* name;
    BlurSettings settings;
    int x, y, expected;
  };
  const Case cases[] = {
      // Radius 1, hardness 200: weight 1 + d, the centre 1 and its eight neighbours 2, W = 17.
      {"hard centre", {1, 200, 100}, 50, 50, 2},     // 62 / 17 = 3.65 -> 4
      {"hard neighbour", {1, 200, 100}, 51, 50, 3},  // 124 / 17 = 7.29 -> 7, the lower of a tie
      // Hardness 0 at radius 1: only the centre weighs (1 - d), so nothing spreads.
      {"soft centre", {1, 0, 100}, 50, 50, 31},
      {"soft neighbour", {1, 0, 100}, 50, 51, 0},
      // Amount 50: half of 62 / 9 plus half of the pixel's own grey.
      {"half centre", {1, 100, 50}, 50, 50, 17},    // 3.44 + 31 -> 34
      {"half neighbour", {1, 100, 50}, 49, 51, 1},  // 3.44 -> 3, the lower of a tie
      // Radius 2, hardness 0: weight 2 - d over the 5 x 5 square (d <= 4 admits it all): the
      // centre 2, eight at d 1, twelve at d 2 weigh 0, the four corners (d 3) -1; W = 6.
      {"negative centre", {2, 0, 100}, 50, 50, 10},  // 124 / 6 = 20.7 -> 21
      {"negative corner", {2, 0, 100}, 52, 52, 0},   // -62 / 6 is below 0
      // Radius 0: every weight is 0, so the result is colour (0, 0, 0).
      {"radius 0", {0, 100, 100}, 50, 50, 0},
  };
  for (const Case& c : cases) {
    auto ed = std::make_unique<Editor>();
    for (int i = 0; i < 256; ++i) {
      const auto v = static_cast<int16_t>(2 * i);
      ed->palette.entries[i] = i < 32 ? Rgb6{v, v, v} : Rgb6{0, 63, 0};
    }
    ed->gk.layers[kFrame / 6 + 4][(100 + 50) * 320 + 100 + 50] = 31;  // frame 4 at (100, 100)
    blur_preview_row(*ed, c.settings, kFrame, c.y);
    EXPECT_EQ(get_pixel(ed->gk, kDialogLayer, 185 + c.x, 27 + c.y), c.expected) << c.name;
  }
}

}  // namespace
