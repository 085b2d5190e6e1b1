// The select tool through the main loop: rectangle and lasso, Alt, the floating selection and
// its invariants, painting in mode 3, putting down, and the selection outline.
#include <gtest/gtest.h>

#include "tools/selection.h"
#include "tools_loop.h"

namespace {

constexpr int kFloating = 45, kOutline = 46, kMask = 48, kAlt = 56;

int pattern(int x, int y) { return 1 + (7 * x + 3 * y) % 250; }

void paint_pattern(Editor& ed, int frame) {
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) set_cell_px(ed, frame, x, y, pattern(x, y));
}

class ToolsSelectionLoop : public ToolsLoop {
 protected:
  // Paints the pattern on frame 0 and, with the lasso, drags three sides of the square from
  // view pixel (21, 21) to (41, 41); the left button is still held afterwards.
  void start_square_lasso() {
    paint_pattern(*ed, 0);
    pick_tool(1, 1);
    q.mouse(21, 21);
    q.left(true);
    q.mouse(41, 21);
    q.mouse(41, 41);
    q.mouse(21, 41);
  }
};

// The mode button shows icon 3 (row 1: 47, 0, 15) or icon 0 (row 1: 47, 47, 0).
int mode_icon_shown(const Editor& ed) {
  const int a = get_pixel(ed.gk, kUiLayer, 2, 187), b = get_pixel(ed.gk, kUiLayer, 3, 187);
  if (a == 0 && b == kColourWhite) return 3;
  if (a == kColourHighlight && b == 0) return 0;
  return -1;
}

void expect_floating(const Editor& ed, int underlying) {
  EXPECT_EQ(ed.st.selection_active, 1);
  EXPECT_EQ(ed.st.current_frame, kFloating);
  EXPECT_EQ(ed.st.underlying_frame, underlying);
  EXPECT_EQ(ed.st.draw_mode, DrawMode::InSelection);
  EXPECT_EQ(mode_icon_shown(ed), 3);
}

void expect_no_selection(const Editor& ed, int frame) {
  EXPECT_EQ(ed.st.selection_active, 0);
  EXPECT_EQ(ed.st.current_frame, frame);
  EXPECT_EQ(ed.st.underlying_frame, 0);
  EXPECT_EQ(ed.st.draw_mode, DrawMode::Anywhere);
  EXPECT_EQ(mode_icon_shown(ed), 0);
  EXPECT_EQ(cell_differs(ed, kFloating, [](int, int) { return 0; }), "");
}

TEST(ToolsSelection, RectangleSelectLiftsTheDraggedPixels) {
  const struct {
    const char* name;
    int zoom;
    float scroll_x;
    int press_x, press_y, release_x, release_y;
    bool alt, right_at_release, painted;
    int rect[4];  // frame columns and rows selected
  } cases[] = {
      {"cut", 1, 0, 11, 11, 30, 20, false, false, true, {10, 10, 29, 19}},
      {"Alt copies", 1, 0, 11, 11, 30, 20, true, false, true, {10, 10, 29, 19}},
      {"dragged up and left", 1, 0, 30, 20, 11, 11, false, false, true, {10, 10, 29, 19}},
      {"the pointer is kept on the view",
       1,
       0,
       51,
       51,
       150,
       150,
       false,
       false,
       true,
       {50, 50, 99, 99}},
      // View column 100 at zoom 3, scrolled to the right edge, is frame column 99.
      {"zoom 3 at the right edge", 3, 67, 50, 11, 100, 20, false, false, true, {83, 3, 99, 6}},
      {"an empty area still floats", 1, 0, 11, 11, 30, 20, false, false, false, {10, 10, 29, 19}},
      // The main loop goes on calling the tool while the right button stays down after the
      // release; that must not put the new selection down again.
      {"right button held at the release",
       1,
       0,
       11,
       11,
       30,
       20,
       false,
       true,
       true,
       {10, 10, 29, 19}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DrivenEditor s;
    Editor& ed = *s.ed;
    if (c.painted) paint_pattern(ed, 0);
    ed.st.zoom = c.zoom;
    ed.st.scroll_x = c.scroll_x;
    s.pick_tool(1, 0);
    s.q.mouse(c.press_x, c.press_y);
    s.q.left(true);
    s.q.mouse(c.release_x, c.release_y);
    if (c.alt) s.q.key(kAlt, true);
    if (c.right_at_release) s.q.right(true);
    s.q.left(false);
    s.q.key(kAlt, false);
    s.q.right(false);
    s.run();
    auto inside = [&](int x, int y) {
      return in_rect(x, y, c.rect[0], c.rect[1], c.rect[2], c.rect[3]);
    };
    auto before = [&](int x, int y) { return c.painted ? pattern(x, y) : 0; };
    expect_floating(ed, 0);
    EXPECT_EQ(cell_differs(ed, kMask, [&](int x, int y) { return inside(x, y) ? 1 : 0; }), "");
    EXPECT_EQ(
        cell_differs(ed, kFloating, [&](int x, int y) { return inside(x, y) ? before(x, y) : 0; }),
        "");
    EXPECT_EQ(cell_differs(ed, 0,
                           [&](int x, int y) { return inside(x, y) && !c.alt ? 0 : before(x, y); }),
              "");
    EXPECT_EQ(get_pixel(ed.gk, 12, 100, c.rect[1]), 0) << "nothing reaches the next cell";
  }
}

TEST(ToolsSelection, OutlineEdgeValues) {
  const struct {
    const char* name;
    int rect[4];                             // the selected block
    std::vector<std::array<int, 3>> values;  // x, y, outline value
  } cases[] = {
      {"3 x 3 block",
       {10, 10, 12, 12},
       {{10, 10, 1},
        {11, 10, 2},
        {12, 10, 3},
        {10, 11, 2},
        {11, 11, 5},
        {12, 11, 4},
        {10, 12, 3},
        {11, 12, 4},
        {12, 12, 1},
        {9, 11, 0},
        {13, 11, 0}}},
      {"one pixel at (99, 99)", {99, 99, 99, 99}, {{99, 99, 3}, {98, 99, 0}}},
      // Pixels on the frame's edge are edge pixels whatever their neighbours.
      {"the whole frame",
       {0, 0, 99, 99},
       {{0, 0, 1}, {1, 0, 2}, {0, 50, 3}, {99, 50, 2}, {1, 1, 5}, {98, 98, 5}, {99, 99, 3}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    std::unique_ptr<Editor> ed = started_editor();
    for (int y = c.rect[1]; y <= c.rect[3]; ++y)
      for (int x = c.rect[0]; x <= c.rect[2]; ++x) set_cell_px(*ed, kMask, x, y, 1);
    rebuild_selection_outline(*ed);
    EXPECT_EQ(ed->st.selection_active, 1);
    for (const auto& v : c.values)
      EXPECT_EQ(cell_px(*ed, kOutline, v[0], v[1]), v[2]) << "(" << v[0] << ", " << v[1] << ")";
  }
}

// Select frame columns 10..29, rows 10..19 from view (11, 11) to (30, 20).
void select_block(DrivenEditor& s) {
  s.pick_tool(1, 0);
  s.q.mouse(11, 11);
  s.q.left(true);
  s.q.mouse(30, 20);
  s.q.left(false);
}

bool in_block(int x, int y) { return in_rect(x, y, 10, 10, 29, 19); }

// Outline of the block: 5 inside, (x + y) mod 4 + 1 on its edge.
int block_outline(int x, int y) {
  if (!in_block(x, y)) return 0;
  return in_rect(x, y, 11, 11, 28, 18) ? 5 : (x + y) % 4 + 1;
}

TEST_F(ToolsSelectionLoop, PaintingInMode3AndPuttingDown) {
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) set_cell_px(*ed, 0, x, y, x < 50 ? 9 : 0);
  auto frame_with_hole = [](int x, int y) { return in_block(x, y) ? 0 : x < 50 ? 9 : 0; };
  select_block(*this);
  then([this] { expect_floating(*ed, 0); });
  // A filled rectangle from frame (5, 5) to (40, 40): only the selected floating pixels.
  pick_tool(2, 1);
  click(253, 136);  // border colour 15
  click(6, 6);
  click(41, 41);
  q.wait(1);  // the band shows its last frame, then commits
  then([&] {
    EXPECT_EQ(cell_differs(*ed, kFloating, [](int x, int y) { return in_block(x, y) ? 47 : 0; }),
              "");
    EXPECT_EQ(cell_differs(*ed, 0, frame_with_hole), "");
  });
  // The brush in colour 5: a dab inside the selection and one outside it.
  pick_tool(0, 0);
  click(43, 136);
  click(16, 16);
  click(61, 61);
  then([&] {
    EXPECT_EQ(ed->st.current_colour, 5);
    EXPECT_EQ(cell_differs(*ed, kFloating,
                           [](int x, int y) {
                             return x == 15 && y == 15 ? 5 : in_block(x, y) ? 47 : 0;
                           }),
              "");
    EXPECT_EQ(cell_differs(*ed, 0, frame_with_hole), "");
  });
  // A polygon while the selection floats: its path overwrote the outline, which comes back.
  pick_tool(2, 3);
  click(71, 71);
  click(91, 71);
  click(91, 91);
  q.right(true);
  q.right(false);
  then([&] {
    expect_floating(*ed, 0);
    EXPECT_EQ(cell_differs(*ed, kOutline, block_outline), "");
  });
  // One click with the rectangle select puts the floating pixels down.
  pick_tool(1, 0);
  click(80, 60);
  run();
  expect_no_selection(*ed, 0);
  EXPECT_EQ(cell_differs(*ed, 0,
                         [](int x, int y) {
                           if (x == 15 && y == 15) return 5;
                           return in_block(x, y) ? 47 : x < 50 ? 9 : 0;
                         }),
            "");
  EXPECT_EQ(cell_differs(*ed, kMask, [](int, int) { return 0; }), "");
}

TEST_F(ToolsSelectionLoop, LassoClickThenRightClickPutsDownAndSelectsNothing) {
  paint_pattern(*ed, 0);
  select_block(*this);
  pick_tool(1, 1);
  click(50, 50);
  q.right(true);
  q.right(false);
  run();
  expect_no_selection(*ed, 0);
  EXPECT_EQ(cell_differs(*ed, 0, pattern), "");
  EXPECT_EQ(cell_differs(*ed, kMask, [](int, int) { return 0; }), "");
}

// A freehand lasso finished with a right click while the left button is still held: the
// selection stays, however long the buttons take to come up.
TEST_F(ToolsSelectionLoop, LassoEndedWithBothButtonsHeldKeepsItsSelection) {
  start_square_lasso();
  q.right(true);
  q.wait(4);
  q.left(false);
  q.wait(4);
  q.right(false);
  run();
  expect_floating(*ed, 0);
  // Crossings in columns 20 and 40 of rows 21..40; both columns are selected.
  auto inside = [](int x, int y) { return in_rect(x, y, 20, 21, 40, 40); };
  EXPECT_EQ(cell_differs(*ed, kMask, [&](int x, int y) { return inside(x, y) ? 1 : 0; }), "");
  EXPECT_EQ(
      cell_differs(*ed, kFloating, [&](int x, int y) { return inside(x, y) ? pattern(x, y) : 0; }),
      "");
}

// Alt counts as it stands when the right click ends the lasso, even if it comes up together
// with the right button.
TEST_F(ToolsSelectionLoop, LassoTakesAltAsItStandsWhenThePathEnds) {
  start_square_lasso();
  q.left(false);
  q.changes.push_back([](FrameInput& i) { i.right = i.keys[kAlt] = true; });
  q.changes.push_back([](FrameInput& i) { i.right = i.keys[kAlt] = false; });
  q.wait(2);
  run();
  expect_floating(*ed, 0);
  auto inside = [](int x, int y) { return in_rect(x, y, 20, 21, 40, 40); };
  EXPECT_EQ(
      cell_differs(*ed, kFloating, [&](int x, int y) { return inside(x, y) ? pattern(x, y) : 0; }),
      "");
  EXPECT_EQ(cell_differs(*ed, 0, pattern), "") << "Alt copies: the frame keeps its pixels";
}

TEST_F(ToolsSelectionLoop, FrameButtonsCarryTheFloatingPixelsToAnotherFrame) {
  paint_pattern(*ed, 0);
  select_block(*this);
  click(22, 115);  // next frame
  then([this] { expect_floating(*ed, 1); });
  click(80, 60);  // put down
  run();
  expect_no_selection(*ed, 1);
  EXPECT_EQ(cell_differs(*ed, 1, [](int x, int y) { return in_block(x, y) ? pattern(x, y) : 0; }),
            "");
  EXPECT_EQ(cell_differs(*ed, 0, [](int x, int y) { return in_block(x, y) ? 0 : pattern(x, y); }),
            "");
}

// Emptying the mask while the selection floats discards the floating pixels.
TEST_F(ToolsSelectionLoop, EmptiedMaskDropsTheSelectionWithoutPuttingItDown) {
  paint_pattern(*ed, 0);
  select_block(*this);
  run();
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) set_cell_px(*ed, kMask, x, y, 0);
  rebuild_selection_outline(*ed);
  EXPECT_EQ(ed->st.selection_active, 0);
  EXPECT_EQ(ed->st.current_frame, 0);
  EXPECT_EQ(ed->st.draw_mode, DrawMode::Anywhere);
  // The mode button shows mode icon 0 again: its top row is a....bbbb (47, then 79 from x 5).
  EXPECT_EQ(get_pixel(ed->gk, kUiLayer, 1, 186), 47);
  EXPECT_EQ(get_pixel(ed->gk, kUiLayer, 2, 186), 0);
  EXPECT_EQ(get_pixel(ed->gk, kUiLayer, 6, 186), 79);
  EXPECT_EQ(cell_differs(*ed, kFloating, [](int, int) { return 0; }), "");
  EXPECT_EQ(cell_differs(*ed, 0, [](int x, int y) { return in_block(x, y) ? 0 : pattern(x, y); }),
            "");
}

// The whole program, headless: a filled rectangle drawn with two clicks, then selected in
// part with Alt held at the release, which copies instead of cutting.
TEST(ToolsSelection, ScriptedRunDrawsThenCopiesASelection) {
  ScratchDir dir;
  const std::string script =
      "wait 140\n"
      "mouse 116 37; down left\n"  // tool 2
      "up left\n"
      "mouse 5 150; down left\n"  // the rectangle
      "up left\n"
      "mouse 6 6; down left\n"  // frame (5, 5)
      "up left\n"
      "mouse 51 51; down left\n"  // frame (50, 50)
      "up left\n"
      "wait 2\n"
      "mouse 116 27; down left\n"  // tool 1, the rectangle select
      "up left\n"
      "mouse 11 11; down left\n"
      "mouse 30 20\n"
      "keydown 56\n"
      "up left\n"
      "keyup 56\n"
      "wait 3\n";
  Editor ed;
  ASSERT_EQ(run_headless(script, &ed), 0);
  expect_floating(ed, 0);
  // Border colour 0 leaves the empty frame as it was; the interior is 5..50 in colour 47.
  EXPECT_EQ(cell_differs(ed, 0, [](int x, int y) { return in_rect(x, y, 5, 5, 50, 50) ? 47 : 0; }),
            "");
  EXPECT_EQ(cell_differs(ed, kFloating, [](int x, int y) { return in_block(x, y) ? 47 : 0; }), "");
}

}  // namespace
