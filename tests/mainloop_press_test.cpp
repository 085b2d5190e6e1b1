// The press rules that only the main loop shows: latching, the drag rules, both buttons, the
// repeat gate of the frame buttons, the arrow-key nudge and the outline handshake. Each pass is a
// real main_loop_pass on an editor brought through start-up.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "gamedata/hit_boxes.h"
#include "shell/canvas_view.h"
#include "shell/hot_zones.h"
#include "shell/main_loop.h"
#include "shell/present.h"
#include "shell/side_panels.h"
#include "support.h"

namespace {

constexpr int kLeftArrow = 75;

class MainloopPress : public ::testing::Test {
 protected:
  ScratchDir dir;
  std::unique_ptr<Editor> owned = started_editor();
  Editor& ed = *owned;

  // One pass with the input as given (no backend: frame ends change nothing).
  void pass(int x, int y, bool left = false, bool right = false) {
    ed.gk.input.mouse_x = x;
    ed.gk.input.mouse_y = y;
    ed.gk.input.left = left;
    ed.gk.input.right = right;
    main_loop_pass(ed);
  }
  void hold_key(int code, bool down) { ed.gk.input.keys[code] = down; }
};

// True when the UI page shows `text` at (x, y) in `colour` on an opaque background.
bool ui_shows_text(const Editor& ed, const std::string& text, int x, int y, int colour) {
  GraphicsKit ref;
  set_text_background_on(ref);
  draw_text(ref, kUiLayer, text, x, y, colour);
  for (int r = y; r < y + 8; ++r)
    for (int c = x; c < x + 8 * static_cast<int>(text.size()); ++c)
      if (get_pixel(ed.gk, kUiLayer, c, r) != get_pixel(ref, kUiLayer, c, r)) return false;
  return true;
}

}  // namespace

TEST_F(MainloopPress, ToolStripDragFollowsThePointersHeight) {
  pass(115, 25, true);  // row 25 is tool 1
  EXPECT_EQ(ed.press.press_zone, kZoneToolStrip);
  EXPECT_EQ(ed.st.current_tool, Tool::Select);
  struct Step {
    int x, y, tool, zone;
  };
  const Step drag[] = {
      {50, 45, 3, kZoneToolStrip},  // over the canvas: rows 42..51 give tool 3
      {50, 3, 0, kZoneToolStrip},   // (3 - 12) \ 10 truncates to 0
      {50, 21, 0, kZoneToolStrip},  {50, 22, 1, kZoneToolStrip},
      {250, 71, 5, kZoneToolStrip},  // anywhere across
      {50, 2, 5, kZoneToolStrip},    // t = -1: nothing changes
      {50, 72, 5, kZoneUsedUp},      // t = 6 uses the press up
      {115, 25, 5, kZoneUsedUp},     // and it stays used up
  };
  for (const Step& s : drag) {
    pass(s.x, s.y, true);
    EXPECT_EQ(static_cast<int>(ed.st.current_tool), s.tool) << s.x << "," << s.y;
    EXPECT_EQ(ed.press.press_zone, s.zone) << s.x << "," << s.y;
    EXPECT_EQ(ed.outline.outline_waits, 0) << "the canvas handler must not run";
  }
  pass(115, 25);
  EXPECT_EQ(ed.press.press_zone, kZoneNone);
}

TEST_F(MainloopPress, PressFromAnEmptyAreaLatchesOnceDraggedOntoTheCanvas) {
  ed.st.current_tool = Tool::Zoom;  // zoom: its canvas press shows without any other tool
  pass(200, 150, true);
  EXPECT_EQ(ed.press.press_zone, kZoneNone);
  pass(150, 120, true);
  EXPECT_EQ(ed.press.press_zone, kZoneNone);
  pass(50, 50, true);
  EXPECT_EQ(ed.press.press_zone, kZoneCanvas);
  EXPECT_EQ(ed.st.zoom, 2);
  EXPECT_EQ(ed.st.scroll_x, 25.0f);  // 50 \ 1 - 50 \ 2
  pass(60, 60, true);
  EXPECT_EQ(ed.st.zoom, 2) << "zoom in acts once per press";
  pass(60, 60);
  pass(60, 60, true);
  EXPECT_EQ(ed.st.zoom, 3);
}

TEST_F(MainloopPress, BothButtonsLatchNothingAndACanvasPressSurvivesOnTheRightButton) {
  ed.st.current_tool = Tool::Zoom;
  pass(50, 50, true, true);
  EXPECT_EQ(ed.press.press_zone, kZoneNone);
  EXPECT_EQ(ed.st.zoom, 1);
  pass(50, 50);

  ed.st.current_tool = Tool::Brush;
  pass(50, 50, true);
  EXPECT_EQ(ed.press.press_zone, kZoneCanvas);
  for (int i = 0; i < 3; ++i) {
    pass(60, 60, false, true);
    EXPECT_EQ(ed.press.press_zone, kZoneCanvas);
    EXPECT_EQ(ed.outline.outline_waits, 1) << "the canvas handler runs on the right button too";
  }
  pass(60, 60, true, true);
  EXPECT_EQ(ed.press.press_zone, kZoneCanvas);
  pass(60, 60);
  EXPECT_EQ(ed.press.press_zone, kZoneNone);
  EXPECT_EQ(ed.outline.outline_waits, 0);
}

TEST_F(MainloopPress, RightPressWithTheZoomToolZoomsOutOncePerPress) {
  ed.st.current_tool = Tool::Zoom;
  ed.st.zoom = 3;
  ed.st.scroll_x = ed.st.scroll_y = 10;
  pass(60, 30, false, true);
  EXPECT_EQ(ed.st.zoom, 2);
  EXPECT_EQ(ed.st.scroll_x, 5.0f);  // 10 + 60 \ 3 - 50 \ 2
  EXPECT_EQ(ed.st.scroll_y, 0.0f);  // 10 + 30 \ 3 - 25 = -5, clamped
  pass(60, 30, false, true);
  EXPECT_EQ(ed.st.zoom, 2);
  pass(60, 30);
  pass(99, 99, false, true);
  EXPECT_EQ(ed.st.zoom, 1);
  EXPECT_EQ(ed.st.scroll_x, 0.0f);
}

TEST_F(MainloopPress, HeldFrameButtonStepsAtHoldCounts0And110And120) {
  // The gate opens when the hold count is 0, 110, 120: on the 1st, 111th and 121st pass.
  std::string steps_at;
  int last = ed.st.current_frame;
  for (int p = 1; p <= 125; ++p) {
    pass(22, 115, true);
    if (ed.st.current_frame != last) steps_at += std::to_string(p) + " ";
    last = ed.st.current_frame;
  }
  EXPECT_EQ(steps_at, "1 111 121 ");
  EXPECT_EQ(ed.st.current_frame, 3);
  EXPECT_TRUE(ui_shows_text(ed, "3 ", 90, 112, kColourWhite));
  pass(22, 115);
  pass(5, 115, true);
  EXPECT_EQ(ed.st.current_frame, 2) << "a new press acts at once";
}

TEST_F(MainloopPress, FrameButtonsStopAtTheEndsWithoutReprinting) {
  ed.gk.layers[kUiLayer][114 * kScreenWidth + 92] = 99;  // inside the number field
  pass(5, 115, true);
  EXPECT_EQ(ed.st.current_frame, 0);
  EXPECT_EQ(get_pixel(ed.gk, kUiLayer, 92, 114), 99);
  pass(5, 115);
  ed.st.current_frame = 41;
  pass(22, 115, true);
  EXPECT_EQ(ed.st.current_frame, 41);
  EXPECT_EQ(get_pixel(ed.gk, kUiLayer, 92, 114), 99);
}

TEST_F(MainloopPress, FrameButtonsMoveTheFrameUnderAFloatingSelection) {
  ed.st.selection_active = 1;
  ed.st.current_frame = kFloatingCell;
  ed.st.underlying_frame = 3;
  ed.st.draw_mode = DrawMode::InSelection;
  for (int y = 0; y < 100; ++y) ed.gk.layers[12][y * kScreenWidth + 0] = 1;  // a mask column
  pass(22, 115, true);
  EXPECT_EQ(ed.st.underlying_frame, 4);
  EXPECT_EQ(ed.st.current_frame, kFloatingCell);
  EXPECT_TRUE(
      ui_shows_text(ed, "Frame:", 39, 112, kColourWhite));  // its blank lies under the number
  EXPECT_TRUE(ui_shows_text(ed, "4 ", 90, 112, kColourWhite));
}

TEST_F(MainloopPress, LeftArrowNudgesAtOnceAndThenEveryTenthPass) {
  set_frame_px(ed, 0, 0, 5, 9);
  set_frame_px(ed, 0, 1, 5, 10);
  hold_key(kLeftArrow, true);
  for (int p = 1; p <= 25; ++p) {
    pass(200, 150);
    const int nudges = 1 + (p - 1) / 10;
    const int x = (100 - nudges) % 100;  // the column that leaves on the left comes back right
    ASSERT_EQ(frame_pixel(ed, 0, x, 5), 9) << "pass " << p;
    ASSERT_EQ(frame_pixel(ed, 0, (x + 1) % 100, 5), 10) << "pass " << p;
  }
  hold_key(kLeftArrow, false);
  pass(200, 150);
  EXPECT_EQ(ed.outline.nudge_count[0], 9);
  hold_key(kLeftArrow, true);
  pass(200, 150);
  EXPECT_EQ(frame_pixel(ed, 0, 96, 5), 9) << "a new key press acts at once";
  // The view shows the nudged frame.
  EXPECT_EQ(get_pixel(ed.gk, kUiLayer, 97, 6), 9);
}

// Each arrow key turns the whole 100 x 100 cell by one pixel, and the row or column that leaves
// on one side comes back on the other. Frame 4 (layer 4, corner (100, 100)) has frames 1, 3
// and 5 above and beside it; they stay as they were.
TEST_F(MainloopPress, EachArrowKeyTurnsTheWholeFrameByOnePixelWithWrapAround) {
  // A hash, not a linear ramp: a shifted row of one frame must not match a row of another.
  const auto pattern = [](int frame, int x, int y) {
    const unsigned h =
        (unsigned(x) * 73856093u) ^ (unsigned(y) * 19349663u) ^ (unsigned(frame) * 83492791u);
    return 1 + int(h % 251);
  };
  const struct {
    int key, dx, dy;
    const char* name;
  } keys[] = {{75, -1, 0, "left"}, {77, 1, 0, "right"}, {72, 0, -1, "up"}, {80, 0, 1, "down"}};
  ed.st.current_frame = 4;
  for (const auto& k : keys) {
    for (int f : {1, 3, 4, 5})
      for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) set_frame_px(ed, f, x, y, pattern(f, x, y));
    hold_key(k.key, true);
    pass(200, 150);
    hold_key(k.key, false);
    pass(200, 150);
    int wrong = 0;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x) {
        // The pixel now at (x, y) came from one step back against the motion, wrapping round.
        const int from_x = (x - k.dx + 100) % 100, from_y = (y - k.dy + 100) % 100;
        if (frame_pixel(ed, 4, x, y) != pattern(4, from_x, from_y) && wrong++ == 0) {
          ADD_FAILURE() << k.name << ": frame pixel (" << x << ", " << y << ") is "
                        << frame_pixel(ed, 4, x, y) << ", not the one from (" << from_x << ", "
                        << from_y << ")";
        }
        for (int f : {1, 3, 5})
          if (frame_pixel(ed, f, x, y) != pattern(f, x, y) && wrong++ == 0) {
            ADD_FAILURE() << k.name << ": frame " << f << " changed at (" << x << ", " << y << ")";
          }
      }
    EXPECT_EQ(wrong, 0) << k.name;
  }
}

TEST_F(MainloopPress, ArrowKeysMoveTheMaskWithTheFloatingPixelsAndRebuildTheOutlineLater) {
  ed.st.selection_active = 1;
  ed.st.current_frame = kFloatingCell;
  ed.st.underlying_frame = 0;
  ed.st.draw_mode = DrawMode::InSelection;
  Layer& work = ed.gk.layers[11];
  Layer& mask = ed.gk.layers[12];
  work[(100 + 10) * kScreenWidth + 10] = 33;  // floating cell pixel (10, 10)
  mask[10 * kScreenWidth + 10] = 1;
  hold_key(80, true);  // down
  pass(200, 150);
  EXPECT_EQ(work[(100 + 11) * kScreenWidth + 10], 33);
  EXPECT_EQ(mask[11 * kScreenWidth + 10], 1);
  EXPECT_EQ(mask[10 * kScreenWidth + 10], 0);
  EXPECT_EQ(ed.outline.outline_dirty, 1);
  hold_key(80, false);
  pass(200, 150);
  EXPECT_EQ(ed.outline.outline_dirty, 1) << "the key was held during the previous pass";
  pass(200, 150);
  EXPECT_EQ(ed.outline.outline_dirty, 0);
}

TEST_F(MainloopPress, ModeButtonCyclesOncePerPressAndKeepsModeThreeWithASelection) {
  const int expected[] = {1, 2, 0, 1};
  for (int mode : expected) {
    pass(5, 190, true);
    pass(5, 190, true);
    EXPECT_EQ(static_cast<int>(ed.st.draw_mode), mode);
    pass(5, 190);
  }
  // Mode icon 1 has an empty top right where icon 0 has colour 79; the stamp is solid.
  EXPECT_EQ(get_pixel(ed.gk, kUiLayer, 1 + 5, 186), 0);
  pass(5, 190, true);
  pass(5, 190);
  EXPECT_EQ(get_pixel(ed.gk, kUiLayer, 1 + 5, 186), 79);
  ed.st.selection_active = 1;
  pass(5, 190, true);
  EXPECT_EQ(ed.st.draw_mode, DrawMode::InSelection);
}

TEST_F(MainloopPress, ColourUnderThePointerIsPrintedInThatColour) {
  pass(0, 0);  // the canvas box, colour 15
  EXPECT_TRUE(ui_shows_text(ed, "15 ", 80, 122, 15));
  ed.st.current_colour = 112;
  draw_palette(ed);
  pass(23, 164);  // inside palette cell column 0, row 7: colour 112
  EXPECT_TRUE(ui_shows_text(ed, "112", 80, 122, 112));
}

TEST_F(MainloopPress, ScrollArrowsStepEachPassWhileThePointerStaysOnThem) {
  ed.st.zoom = 2;
  for (int p = 1; p <= 3; ++p) pass(105, 96, true);
  EXPECT_EQ(ed.st.scroll_y, 3.0f);
  pass(105, 50, true);  // off the arrow, still the same press
  EXPECT_EQ(ed.st.scroll_y, 3.0f);
  for (int p = 0; p < 60; ++p) pass(105, 96, true);
  EXPECT_EQ(ed.st.scroll_y, 50.0f);  // 100 - S
  pass(105, 96);
  for (int p = 0; p < 60; ++p) pass(4, 105, true);
  EXPECT_EQ(ed.st.scroll_x, 0.0f);
}

TEST(MainloopZones, LastMatchingRowWinsAndBoundsAreStrict) {
  Editor ed;
  struct Case {
    int x, y, tool, sub_tool, zone;
  };
  const Case cases[] = {
      {100, 100, 0, 0, kZoneCanvas},
      {0, 0, 0, 0, kZoneCanvas},
      {101, 95, 0, 0, kZoneScrollDown},
      {9, 115, 0, 0, kZoneNone},  // between the previous and play buttons
      {13, 115, 0, 0, kZonePlay},
      {30, 115, 0, 0, kZoneStop},
      {5, 185, 0, 0, kZoneNone},
      {5, 186, 0, 0, kZoneModeButton},
      {105, 8, 0, 0, kZoneNone},  // the separator
      {105, 50, 0, 0, kZoneVerticalTrough},
      {50, 135, 0, 0, kZonePalette},
      {50, 134, 0, 0, kZoneNone},
      {20, 150, 0, 0, kZoneNone},
      {312, 30, 4, 0, 20},  // the list's up arrow, not the follow fields under it
      {312, 50, 4, 0, 24},
      {150, 50, 4, 0, 18},
      {312, 30, 0, 0, kZoneNone},
      {115, 40, 4, 0, kZoneToolStrip},
      {200, 85, 2, 0, kZoneNone},
      {200, 85, 2, 1, kZoneToggleFilled},
      {200, 105, 2, 1, kZoneNone},
      {200, 105, 2, 3, kZoneToggleClosed},
      {130, 160, 2, 0, kZoneLineWidth},
  };
  for (const Case& c : cases) {
    ed.st.pointer_x = c.x;
    ed.st.pointer_y = c.y;
    ed.st.current_tool = static_cast<Tool>(c.tool);
    ed.st.sub_tool = c.sub_tool;
    EXPECT_EQ(latch_zone(ed, kZoneNone), c.zone) << c.x << "," << c.y << " tool " << c.tool;
  }
}

// The zone table's rectangles, row by row, as lo < v < hi ("x <= 100" is x < 101, "y >= 135"
// is y > 134); kOpen marks a side without a bound. Every finite edge is tried on the first
// pixel inside and on the edge itself, with the other coordinate inside.
TEST(MainloopZones, EveryZoneEdgeOnePixelInsideAndOnTheEdge) {
  constexpr int kOpen = -1;
  const struct {
    int zone, x_lo, x_hi, y_lo, y_hi;
  } rows[] = {
      // clang-format off
      {kZoneCanvas, kOpen, 101, kOpen, 101},
      {kZoneScrollDown, 100, 109, 92, 100},
      {kZoneScrollRight, 92, 100, 100, 109},
      {kZonePreviousFrame, 0, 9, 111, 119},
      {kZoneNextFrame, 18, 27, 111, 119},
      {kZonePlay, 9, 18, 111, 119},
      {kZoneStop, 27, 36, 111, 119},
      {kZoneSubTools, kOpen, 20, 135, 185},
      {kZoneModeButton, kOpen, 10, 185, 195},
      {kZoneSpareButton, 10, 20, 185, 195},
      {kZoneScrollUp, 100, 109, kOpen, 8},
      {kZoneVerticalTrough, 100, 109, 8, 92},
      {kZoneScrollLeft, kOpen, 8, 100, 109},
      {kZoneHorizontalTrough, 8, 92, 100, 109},
      {kZonePalette, 22, 86, 134, kOpen},
      {kZoneStepField, 140, 220, 117, 196},
      {kZoneBehaviourRow, 140, 236, 25, 100},
      {kZoneNamedValue, 244, 319, 115, 196},
      {kZoneFollow, 235, 319, 25, 100},
      {kZoneBehaviourUp, 309, 319, 25, 35},
      {kZoneBehaviourDown, 309, 319, 90, 100},
      {kZoneStepUp, 230, 240, 117, 127},
      {kZoneStepDown, 230, 240, 186, 196},
      {kZoneToolStrip, 111, 121, 12, 72},
      {kZoneLineWidth, 119, 169, 148, 199},
      {kZoneBorderColour, 191, 256, 134, 199},
      {kZoneToggleFilled, 160, 220, 80, 89},
      {kZoneToggleBorder, 160, 220, 90, 99},
      {kZoneToggleClosed, 160, 220, 100, 109},
      // clang-format on
  };
  // A value inside lo < v < hi: the middle, or next to the one bound there is.
  const auto inside = [&](int lo, int hi) {
    return lo == kOpen ? hi - 1 : hi == kOpen ? lo + 1 : (lo + hi) / 2;
  };
  for (const auto& r : rows) {
    const int mid_x = inside(r.x_lo, r.x_hi), mid_y = inside(r.y_lo, r.y_hi);
    struct Probe {
      int x, y;
      bool in;
    };
    std::vector<Probe> probes;
    if (r.x_lo != kOpen)
      probes.insert(probes.end(), {{r.x_lo + 1, mid_y, true}, {r.x_lo, mid_y, false}});
    if (r.x_hi != kOpen)
      probes.insert(probes.end(), {{r.x_hi - 1, mid_y, true}, {r.x_hi, mid_y, false}});
    if (r.y_lo != kOpen)
      probes.insert(probes.end(), {{mid_x, r.y_lo + 1, true}, {mid_x, r.y_lo, false}});
    if (r.y_hi != kOpen)
      probes.insert(probes.end(), {{mid_x, r.y_hi - 1, true}, {mid_x, r.y_hi, false}});
    for (const Probe& p : probes)
      EXPECT_EQ(pointer_in_zone_rect(r.zone, p.x, p.y), p.in)
          << "zone " << r.zone << " at (" << p.x << ", " << p.y << ")";
  }
}

// The zones that hold only for one tool, or only for some of the shape sub-tools: on a point
// where no other row holds, the tool one below and one above and the sub-tool just outside its
// range latch nothing.
TEST(MainloopZones, ToolAndSubToolConditionsAtTheirBounds) {
  Editor ed;
  const struct {
    int zone, x, y, tool, sub_lo, sub_hi;  // holds for that tool and sub_lo <= sub_tool <= sub_hi
  } rows[] = {
      {kZoneStepField, 180, 150, 4, 0, 0},    {kZoneBehaviourRow, 180, 60, 4, 0, 0},
      {kZoneNamedValue, 280, 150, 4, 0, 0},   {kZoneFollow, 280, 60, 4, 0, 0},
      {kZoneBehaviourUp, 314, 30, 4, 0, 0},   {kZoneBehaviourDown, 314, 95, 4, 0, 0},
      {kZoneStepUp, 235, 122, 4, 0, 0},       {kZoneStepDown, 235, 191, 4, 0, 0},
      {kZoneLineWidth, 144, 173, 2, 0, 3},    {kZoneBorderColour, 220, 160, 2, 1, 3},
      {kZoneToggleFilled, 190, 85, 2, 1, 3},  {kZoneToggleBorder, 190, 95, 2, 1, 3},
      {kZoneToggleClosed, 190, 105, 2, 3, 3},
  };
  const auto latched = [&](int x, int y, int tool, int sub_tool) {
    ed.st.pointer_x = x;
    ed.st.pointer_y = y;
    ed.st.current_tool = static_cast<Tool>(tool);
    ed.st.sub_tool = sub_tool;
    return latch_zone(ed, kZoneNone);
  };
  for (const auto& r : rows) {
    EXPECT_EQ(latched(r.x, r.y, r.tool, r.sub_lo), r.zone) << "zone " << r.zone;
    EXPECT_EQ(latched(r.x, r.y, r.tool, r.sub_hi), r.zone) << "zone " << r.zone;
    EXPECT_EQ(latched(r.x, r.y, r.tool - 1, r.sub_lo), kZoneNone) << "zone " << r.zone;
    EXPECT_EQ(latched(r.x, r.y, r.tool + 1, r.sub_lo), kZoneNone) << "zone " << r.zone;
    if (r.sub_lo > 0) {
      EXPECT_EQ(latched(r.x, r.y, r.tool, r.sub_lo - 1), kZoneNone) << "zone " << r.zone;
    }
  }
}

// The menu row (x > 109, y < 10) opens the menu at once and uses the press up. Inside, the
// menu's loop takes the queued release and the right press that closes it; outside, nothing
// is taken from the queue and nothing latches.
TEST_F(MainloopPress, MenuRowOpensTheMenuOnlyInsideItsEdges) {
  const struct {
    int x, y;
    bool opens;
  } probes[] = {{110, 5, true}, {109, 5, false}, {150, 9, true}, {150, 10, false}};
  for (const auto& p : probes) {
    QueueBackend q;
    q.left(false);
    q.right(true);
    q.right(false);
    ed.gk.backend = &q;
    ed.gk.input.mouse_x = ed.st.pointer_x = p.x;
    ed.gk.input.mouse_y = ed.st.pointer_y = p.y;
    ed.gk.input.left = true;
    ed.gk.input.right = false;
    const int zone = latch_zone(ed, kZoneNone);
    ed.gk.backend = nullptr;
    EXPECT_EQ(zone, p.opens ? kZoneUsedUp : kZoneNone) << p.x << ", " << p.y;
    EXPECT_EQ(q.next > 0, p.opens) << p.x << ", " << p.y;
  }
}

// The pointer the screen shows: the magnifier with the zoom tool while the pointer is over the
// canvas view (x < 100 and y < 100), else the arrow; either with its top-left pixel at the
// pointer, transparently over the UI page.
TEST_F(MainloopPress, ScreenShowsTheMagnifierOnlyWithTheZoomToolLeftOfAndAbove100) {
  constexpr int kPage = 200;
  // True when the screen holds `image` at (x, y): its colours where it has them, the page's
  // colour in its clear pixels.
  const auto screen_shows = [&](const SpriteBuffer& image, int x, int y) {
    const int w = sprite_width(image), h = sprite_height(image);
    for (int r = 0; r < h; ++r)
      for (int c = 0; c < w; ++c) {
        const int own = sprite_pixels(image)[r * w + c];
        if (get_pixel(ed.gk, kScreenLayer, x + c, y + r) != (own != 0 ? own : kPage)) return false;
      }
    return true;
  };
  const struct {
    Tool tool;
    int x, y;
    bool magnifier;
  } cases[] = {
      {Tool::Zoom, 99, 50, true},   {Tool::Zoom, 100, 50, false},   // the x bound
      {Tool::Zoom, 50, 99, true},   {Tool::Zoom, 50, 100, false},   // the y bound
      {Tool::Zoom, 99, 99, true},   {Tool::Shapes, 99, 99, false},  // the tool
      {Tool::Brush, 50, 50, false},
  };
  for (const auto& c : cases) {
    fill_rect(ed.gk, kUiLayer, 0, 0, kScreenWidth - 1, kScreenHeight - 1, kPage);
    ed.st.current_tool = c.tool;
    ed.st.pointer_x = c.x;
    ed.st.pointer_y = c.y;
    present_screen(ed);
    const std::string where = std::to_string(c.x) + ", " + std::to_string(c.y) + " tool " +
                              std::to_string(static_cast<int>(c.tool));
    EXPECT_EQ(screen_shows(ed.bitmaps.pointer_images[1], c.x, c.y), c.magnifier) << where;
    EXPECT_EQ(screen_shows(ed.bitmaps.pointer_images[0], c.x, c.y), !c.magnifier) << where;
  }
}

// A brush press paints the frame the view shows, whatever cell a dialog left located: the
// hit-box dialog shows other frames and its Cancel leaves the last one it showed located.
TEST_F(MainloopPress, BrushPaintsTheShownFrameAfterTheHitBoxDialogShowedAnother) {
  QueueBackend q;
  ed.gk.backend = &q;
  for (const auto& [x, y] : {std::pair{198, 135}, std::pair{198, 135}, std::pair{265, 188}}) {
    q.mouse(x, y);  // next frame twice, then Cancel
    q.left(true);
    q.left(false);
  }
  q.wait(2);
  hit_box_dialog(ed);
  ed.gk.backend = nullptr;
  ed.st.sub_tool = 0;  // a one-pixel dab
  pass(11, 21, true);  // view pixel (11, 21) is frame pixel (10, 20) at zoom 1
  pass(11, 21);
  EXPECT_EQ(frame_pixel(ed, 0, 10, 20), 47);
  EXPECT_EQ(frame_pixel(ed, 2, 10, 20), 0);
}
