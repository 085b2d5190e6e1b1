// The canvas view and its controls, checked against the layout and formulas: zoom about the
// pointer with clamping, the troughs and thumbs, the view rectangle's rounding, the floating
// composition, play, the marching ants, the palette and the sub-tool grid.
#include <gtest/gtest.h>

#include <vector>

#include "core/view.h"
#include "shell/canvas_view.h"
#include "shell/hot_zones.h"
#include "shell/main_loop.h"
#include "shell/side_panels.h"
#include "support.h"
#include "tools/ants.h"

namespace {

class CanvasView : public ::testing::Test {
 protected:
  ScratchDir dir;
  std::unique_ptr<Editor> owned = started_editor();
  Editor& ed = *owned;

  int ui(int x, int y) const { return get_pixel(ed.gk, kUiLayer, x, y); }
};

}  // namespace

TEST_F(CanvasView, ZoomAboutThePointerIsClamped) {
  struct Case {
    bool in;
    int zoom;
    float scroll;
    int pointer;
    int new_zoom;
    float new_scroll;
  };
  const Case cases[] = {
      {true, 1, 0, 1, 2, 0},           // 0 + 1 - 25, clamped to 0
      {true, 1, 0, 100, 2, 50},        // 100 - 25 = 75, clamped to 100 - 50
      {true, 2, 0, 50, 3, 9},          // 25 - 50 \ 3
      {true, 2, 10.5f, 50, 3, 19.5f},  // a fraction is kept
      {true, 3, 67, 100, 4, 75},       // 67 + 33 - 10 = 90, clamped to 100 - 25
      {true, 8, 30, 50, 8, 30},        // at 8 nothing happens
      {false, 1, 0, 50, 1, 0},         // at 1 nothing happens
      {false, 3, 10, 60, 2, 5},        // 10 + 20 - 25
      {false, 3, 10, 30, 2, 0},        // 10 + 10 - 25 = -5, clamped
      {false, 2, 25, 99, 1, 0},        // at zoom 1 the only scroll is 0
      {false, 8, 88, 100, 7, 86},      // 88 + 12 - 50 \ 7 = 93, clamped to 100 - 14
  };
  for (const Case& c : cases) {
    ed.st.zoom = c.zoom;
    ed.st.scroll_x = ed.st.scroll_y = c.scroll;
    ed.st.pointer_x = ed.st.pointer_y = c.pointer;
    if (c.in) {
      zoom_in_at(ed);
    } else {
      zoom_out_at(ed);
    }
    EXPECT_EQ(ed.st.zoom, c.new_zoom) << c.zoom << " at " << c.pointer;
    EXPECT_FLOAT_EQ(ed.st.scroll_x, c.new_scroll) << c.zoom << " at " << c.pointer;
    EXPECT_FLOAT_EQ(ed.st.scroll_y, c.new_scroll) << c.zoom << " at " << c.pointer;
  }
}

TEST_F(CanvasView, TroughsAtZoomTwoKeepTheFractionAndDrawTheThumb) {
  ed.st.zoom = 2;
  struct Case {
    int zone, x, y;
    float expected;
  };
  const Case cases[] = {
      {kZoneVerticalTrough, 105, 9, 0},    // -25, clamped
      {kZoneVerticalTrough, 105, 92, 50},  // about 73.8, clamped
      {kZoneVerticalTrough, 105, 50, 4100.0f / 84.0f - 25.0f},
      {kZoneHorizontalTrough, 30, 105, 0},  // exactly 0
      {kZoneHorizontalTrough, 60, 105, 5100.0f / 84.0f - 25.0f},
  };
  for (const Case& c : cases) {
    ed.st.pointer_x = c.x;
    ed.st.pointer_y = c.y;
    scroll_trough_press(ed, c.zone);
    const float value = c.zone == kZoneVerticalTrough ? ed.st.scroll_y : ed.st.scroll_x;
    EXPECT_FLOAT_EQ(value, c.expected) << c.x << "," << c.y;
  }
  // scroll_y = 23.81: thumb from 9 + 23.81 * 0.84 = 29 to (50 + 23.81) * 0.84 + 9 = 71.
  EXPECT_EQ(ui(105, 28), 0);
  EXPECT_EQ(ui(105, 29), 15);
  EXPECT_EQ(ui(105, 71), 15);
  EXPECT_EQ(ui(105, 72), 0);
  // scroll_x = 35.71: thumb from 39 to 81.
  EXPECT_EQ(ui(38, 105), 0);
  EXPECT_EQ(ui(39, 105), 15);
  EXPECT_EQ(ui(81, 105), 15);
  EXPECT_EQ(ui(82, 105), 0);
  // Outside the trough the press does nothing.
  ed.st.pointer_x = 105;
  ed.st.pointer_y = 95;
  scroll_trough_press(ed, kZoneVerticalTrough);
  EXPECT_FLOAT_EQ(ed.st.scroll_y, 4100.0f / 84.0f - 25.0f);
}

TEST_F(CanvasView, AtZoomOneTheTroughsStayEmpty) {
  fill_rect(ed.gk, kUiLayer, 9, 102, 92, 108, 15);
  draw_scroll_bars(ed);
  for (int x = 9; x <= 92; ++x) ASSERT_EQ(ui(x, 105), 0);
}

TEST_F(CanvasView, ViewCornersAreRoundedSeparately) {
  ed.st.zoom = 2;  // S = 50
  struct Case {
    float scroll;
    int width;
  };
  const Case cases[] = {{10.5f, 51}, {11.5f, 49}, {10.25f, 50}, {50, 50}};
  for (const Case& c : cases) {
    ed.st.scroll_x = c.scroll;
    grab_view_rect(ed, 7);
    EXPECT_EQ(sprite_width(ed.big_buffer), c.width) << c.scroll;
    EXPECT_EQ(sprite_height(ed.big_buffer), 50);
  }
  EXPECT_EQ(ed.st.cell_layer, 5);
  EXPECT_EQ(ed.st.cell_x, 100);
}

TEST_F(CanvasView, FloatingSelectionLiesOverTheFrameBeneath) {
  set_frame_px(ed, 3, 5, 5, 20);
  set_frame_px(ed, 3, 6, 6, 21);
  ed.gk.layers[11][(100 + 6) * kScreenWidth + 6] = 30;  // floating cell (6, 6)
  ed.st.selection_active = 1;
  ed.st.current_frame = kFloatingCell;
  ed.st.underlying_frame = 3;
  redraw_canvas_view(ed);
  EXPECT_EQ(ui(6, 6), 20);
  EXPECT_EQ(ui(7, 7), 30);
  EXPECT_EQ(ed.st.cell_layer, 11);  // left on the current frame
  EXPECT_EQ(ed.gk.stamp_mode, StampMode::transparent);
  // Without a selection the frame is stamped solidly: its empty pixels clear the view.
  ed.st.selection_active = 0;
  ed.st.current_frame = 0;
  redraw_canvas_view(ed);
  EXPECT_EQ(ui(6, 6), 0);
  EXPECT_EQ(ui(7, 7), 0);
}

TEST_F(CanvasView, ZoomThreeStretchesThirtyThreePixels) {
  for (int x = 0; x < 100; ++x) set_frame_px(ed, 0, x, 0, x + 1);
  ed.st.zoom = 3;
  ed.st.scroll_x = 67;
  redraw_canvas_view(ed);
  EXPECT_EQ(ui(1, 1), 68);  // frame column 67, four screen columns wide
  EXPECT_EQ(ui(4, 1), 68);
  EXPECT_EQ(ui(5, 1), 69);
  EXPECT_EQ(ui(100, 1), 100);  // frame column 99 on the last two
  EXPECT_EQ(ui(99, 1), 100);
}

namespace {

// Records what the view's top-left pixel shows at every frame end.
class ViewRecorder : public QueueBackend {
 public:
  std::vector<int> seen;
  void end_frame(const Layer& screen, const DisplayPalette& p, bool handler,
                 FrameInput& input) override {
    seen.push_back(screen[1 * kScreenWidth + 1]);
    QueueBackend::end_frame(screen, p, handler, input);
  }
};

}  // namespace

class CanvasPlay : public CanvasView {
 protected:
  ViewRecorder rec;

  void SetUp() override {
    for (int f = 0; f < kFrameCount; ++f) set_frame_px(ed, f, 0, 0, f + 1);  // f shows as f + 1
    main_loop_pass(ed);  // the screen has been shown once, as before any press
    ed.gk.backend = &rec;
  }
  // Runs until the script is used up.
  void run(int x, int y, bool left, bool right) {
    ed.gk.input.mouse_x = x;
    ed.gk.input.mouse_y = y;
    ed.gk.input.left = left;
    ed.gk.input.right = right;
    run_until_used_up(ed);
  }
  // Release at once, three idle cycles, then a left press stops play.
  void release_then_stop() {
    rec.changes.push_back([](FrameInput& i) { i.left = i.right = false; });
    rec.wait(3);
    rec.left(true);
  }
};

TEST_F(CanvasPlay, AllFramesFromFortyWrapAroundAndRestore) {
  struct Case {
    int delay;
    std::vector<int> frames;  // shown per cycle, then the restored frame
  };
  const Case cases[] = {
      {1, {41, 0, 1, 2, 3, 40}},
      {0, {41, 0, 1, 2, 3, 40}},  // a delay below 1 plays as 1
      {-3, {41, 0, 1, 2, 3, 40}},
      {2, {41, 41, 0, 0, 1, 40}},
  };
  for (const Case& c : cases) {
    ed.st.current_frame = 40;
    ed.st.frame_delay = c.delay;
    rec.seen.clear();
    rec.changes.clear();
    rec.next = 0;
    release_then_stop();
    run(13, 115, false, true);  // right click on play: all frames
    std::vector<int> shown;
    for (int v : rec.seen) shown.push_back(v - 1);
    EXPECT_EQ(shown, c.frames) << "delay " << c.delay;
    EXPECT_EQ(ed.st.current_frame, 40);
    EXPECT_EQ(ed.press.press_zone, kZoneNone);
  }
}

TEST_F(CanvasPlay, BehaviourStepsWithAnUnsetStepShowAnEmptyView) {
  ed.st.current_behaviour = 2;
  ed.st.frame_delay = 1;
  ed.st.current_frame = 9;
  ed.data.behaviour_step_count[2] = 3;
  ed.data.step_frame[1][2] = 5;
  ed.data.step_frame[2][2] = -1;
  ed.data.step_frame[3][2] = 7;
  release_then_stop();
  run(13, 115, true, false);
  // 5, nothing, 7, 5, nothing; then frame 9 again.
  EXPECT_EQ(rec.seen, (std::vector<int>{6, 0, 8, 6, 0, 10}));
  EXPECT_EQ(ed.st.current_frame, 9);
}

TEST_F(CanvasPlay, StepCountBeyondTheStepsStaysInside) {
  ed.st.frame_delay = 1;
  ed.data.behaviour_step_count[1] = 500;
  ed.data.step_frame[1][1] = 2;
  ed.data.step_frame[30][1] = 4;
  for (int k = 0; k < 29; ++k) rec.wait(1);
  rec.left(false);
  rec.left(true);
  run(13, 115, true, false);
  ASSERT_GE(rec.seen.size(), 31u);
  EXPECT_EQ(rec.seen[0], 3);
  EXPECT_EQ(rec.seen[29], 5);  // step 30
  EXPECT_EQ(rec.seen[30], 3);  // back to step 1
}

TEST_F(CanvasPlay, FirstStepUnsetPlaysAllFrames) {
  ed.st.frame_delay = 1;
  ed.st.current_frame = 10;
  release_then_stop();
  run(13, 115, true, false);
  EXPECT_EQ(rec.seen, (std::vector<int>{12, 13, 14, 15, 16, 11}));
}

TEST(CanvasAnts, EachPhaseShowsOneClassWhiteAndTheNextInColour112) {
  Editor ed;
  Layer& work = ed.gk.layers[11];
  for (int b = 0; b <= 5; ++b) work[(100 + 0) * kScreenWidth + 100 + b] = static_cast<uint8_t>(b);
  work[(100 + 50) * kScreenWidth + 250] = 99;  // a stale ant is cleared
  // Expected colour of classes 0..5 after the rebuild that gives phase p.
  const int expected[4][6] = {
      {0, 112, 0, 0, 15, 0},
      {0, 15, 112, 0, 0, 0},
      {0, 0, 15, 112, 0, 0},
      {0, 0, 0, 15, 112, 0},
  };
  for (int step = 1; step <= 4; ++step) {
    rebuild_ants_image(ed);
    const int phase = step % 4;
    ASSERT_EQ(ed.ants_phase, phase);
    for (int b = 0; b <= 5; ++b)
      EXPECT_EQ(work[100 * kScreenWidth + 200 + b], expected[phase][b]) << "phase " << phase;
    EXPECT_EQ(work[150 * kScreenWidth + 250], 0);
  }
}

TEST(CanvasAnts, OverlayAdvancesEveryTenthPassOnTheComposePageOnly) {
  Editor ed;
  ed.gk.layers[11][100 * kScreenWidth + 100] = 1;  // an edge pixel of class 1 at frame (0, 0)
  for (int pass = 1; pass <= 9; ++pass) draw_ants_overlay(ed);
  EXPECT_EQ(ed.ants_phase, 0);
  draw_ants_overlay(ed);
  EXPECT_EQ(ed.ants_phase, 1);  // class 1 is white now
  EXPECT_EQ(ed.gk.layers[kComposeLayer][1 * kScreenWidth + 1], 15);
  EXPECT_EQ(ed.gk.layers[kUiLayer][1 * kScreenWidth + 1], 0);
}

TEST_F(CanvasView, PaletteOutlineAndPick) {
  struct Case {
    int colour, outline;
  };
  const Case cases[] = {{13, 15}, {14, 0}, {31, 0}, {240, 15}, {255, 0}};
  for (const Case& c : cases) {
    ed.st.current_colour = c.colour;
    draw_palette(ed);
    const int x = 22 + 4 * (c.colour % 16), y = 135 + 4 * (c.colour / 16);
    EXPECT_EQ(ui(x, y), c.outline) << c.colour;
    EXPECT_EQ(ui(x + 3, y + 3), c.outline) << c.colour;
    EXPECT_EQ(ui(x + 1, y + 1), c.colour) << c.colour;
  }
  struct Pick {
    int x, y, colour;
  };
  const Pick picks[] = {{22, 135, 0}, {25, 139, 16}, {85, 198, 255}, {86, 150, 255}};
  for (const Pick& p : picks) {
    ed.st.pointer_x = p.x;
    ed.st.pointer_y = p.y;
    palette_press(ed);
    EXPECT_EQ(ed.st.current_colour, p.colour) << p.x << "," << p.y;
  }
}

TEST_F(CanvasView, SubToolGridPressByTool) {
  struct Case {
    int tool, x, y, before, after;
  };
  const Case cases[] = {
      {0, 5, 136, 3, 0},  {0, 15, 136, 0, 5},
      {0, 15, 184, 0, 9}, {0, 5, 185, 2, 2},   // row 185 is outside
      {1, 5, 150, 0, 1},  {1, 15, 140, 0, 0},  // column 1 would give 4: refused
      {2, 15, 170, 0, 3},                      // shapes take the row only
      {2, 5, 175, 1, 1},                       // row 175 is outside
      {3, 5, 140, 0, 0},
  };
  for (const Case& c : cases) {
    ed.st.current_tool = static_cast<Tool>(c.tool);
    ed.st.sub_tool = c.before;
    ed.st.pointer_x = c.x;
    ed.st.pointer_y = c.y;
    sub_tool_press(ed);
    EXPECT_EQ(ed.st.sub_tool, c.after) << "tool " << c.tool << " at " << c.x << "," << c.y;
  }
  ed.st.sub_tool = 7;  // column 1, row 2
  draw_sub_tool_grid(ed);
  EXPECT_EQ(ui(10, 154), 15);
  EXPECT_EQ(ui(20, 164), 15);
  EXPECT_EQ(ui(0, 134), 8);
}
