// The drawing routines, the shape tools driven through the main loop, and the options panel.
#include <gtest/gtest.h>

#include "shell/canvas_view.h"
#include "tools/shapes.h"
#include "tools_loop.h"

namespace {

class ToolsShapesLoop : public ToolsLoop {};

constexpr int kFill = 2, kBorder = 3;

void clear_frames(Editor& ed) {
  for (int layer = 4; layer <= 12; ++layer) clear_layer(ed.gk, layer);
}

TEST(ToolsShapes, RectangleBorderHasExactlyItsWidth) {
  ScratchDir dir;
  std::unique_ptr<Editor> ed = started_editor();
  const struct {
    float x1, y1, x2, y2;
    int width;
    int outer[4];
    int inner[4];  // {1, 1, 0, 0} for none
  } cases[] = {
      // Width 1 lies just outside the dragged rectangle; (10, 10) itself is interior.
      {10, 10, 20, 20, 1, {9, 9, 21, 21}, {10, 10, 20, 20}},
      {20, 20, 10, 10, 1, {9, 9, 21, 21}, {10, 10, 20, 20}},
      {10, 10, 20, 20, 2, {9, 9, 21, 21}, {11, 11, 19, 19}},
      {10, 10, 20, 20, 3, {8, 8, 22, 22}, {11, 11, 19, 19}},
      {10, 10, 20, 20, 6, {7, 7, 23, 23}, {13, 13, 17, 17}},
      // Corners 5 apart with width 6, and a one-pixel drag: all border.
      {10, 10, 15, 15, 6, {7, 7, 18, 18}, {1, 1, 0, 0}},
      {10, 10, 10, 10, 1, {9, 9, 11, 11}, {1, 1, 0, 0}},
      // Cut at the cell's edge.
      {95, 95, 120, 120, 1, {94, 94, 99, 99}, {95, 95, 99, 99}},
  };
  for (const auto& c : cases) {
    clear_frames(*ed);
    draw_bordered_rectangle(*ed, 0, c.x1, c.y1, c.x2, c.y2, kFill, kBorder, c.width);
    SCOPED_TRACE(testing::Message() << "width " << c.width << " from (" << c.x1 << ", " << c.y1
                                    << ") to (" << c.x2 << ", " << c.y2 << ")");
    EXPECT_EQ(cell_differs(*ed, 0,
                           [&](int x, int y) {
                             if (in_rect(x, y, c.inner[0], c.inner[1], c.inner[2], c.inner[3]))
                               return kFill;
                             return in_rect(x, y, c.outer[0], c.outer[1], c.outer[2], c.outer[3])
                                        ? kBorder
                                        : 0;
                           }),
              "");
    for (int neighbour : {1, 3, 4})
      EXPECT_EQ(cell_differs(*ed, neighbour, [](int, int) { return 0; }), "");
  }
}

TEST(ToolsShapes, EllipseRingAndFlatEllipses) {
  ScratchDir dir;
  std::unique_ptr<Editor> ed = started_editor();
  // Flat, width 1: column 10, rows 10 to 30, border only.
  draw_bordered_ellipse(*ed, 0, 10, 10, 10, 30, kFill, kBorder, 1);
  EXPECT_EQ(cell_differs(*ed, 0,
                         [](int x, int y) { return x == 10 && y >= 10 && y <= 30 ? kBorder : 0; }),
            "");
  // Flat with width 0 draws nothing.
  clear_frames(*ed);
  draw_bordered_ellipse(*ed, 0, 10, 10, 40, 10, kFill, kBorder, 0);
  EXPECT_EQ(cell_differs(*ed, 0, [](int, int) { return 0; }), "");
  // Circle about (20, 20), radius 10, width 2: the ring lies between radius 9 and radius 11.
  clear_frames(*ed);
  draw_bordered_ellipse(*ed, 0, 30, 30, 10, 10, kFill, kBorder, 2);
  for (int y = 7; y <= 33; ++y) {
    const int want = (y < 9 || y > 31) ? 0 : (y <= 10 || y >= 30) ? kBorder : kFill;
    EXPECT_EQ(cell_px(*ed, 0, 20, y), want) << "row " << y;
    EXPECT_EQ(cell_px(*ed, 0, y, 20), want) << "column " << y;
  }
  // Once the width reaches a semi-axis the whole shape is border.
  clear_frames(*ed);
  draw_bordered_ellipse(*ed, 0, 10, 10, 14, 30, kFill, kBorder, 4);
  EXPECT_EQ(cell_px(*ed, 0, 12, 20), kBorder);
  EXPECT_EQ(cell_differs(*ed, 0,
                         [&](int x, int y) {
                           return cell_px(*ed, 0, x, y) == kFill ? -1 : cell_px(*ed, 0, x, y);
                         }),
            "");
}

TEST(ToolsShapes, HorizontalThickLineIsWidthRowsHigh) {
  ScratchDir dir;
  std::unique_ptr<Editor> ed = started_editor();
  for (int w = 0; w <= 6; ++w) {
    clear_frames(*ed);
    draw_thick_line(*ed, 0, {20, 50}, {40, 50}, 9, w);
    // Offsets in half pixels about row 50, halves rounded to even: rows 50 - w/2 to 50 + (w-1)/2.
    const int top = 50 - w / 2, bottom = 50 + (w - 1) / 2;
    EXPECT_EQ(cell_differs(*ed, 0,
                           [&](int x, int y) {
                             return w > 0 && in_rect(x, y, 20, top, 40, bottom) ? 9 : 0;
                           }),
              "")
        << "width " << w;
  }
  clear_frames(*ed);
  draw_thick_line(*ed, 0, {30, 30}, {30, 30}, 9, 3);
  EXPECT_EQ(cell_differs(*ed, 0, [](int, int) { return 0; }), "") << "a zero-length line";
  EXPECT_EQ(ed->gk.clip.right, 319) << "the clip box is restored";
  EXPECT_EQ(ed->gk.clip.bottom, 199);
}

// Press at view (11, 11), hold past the 33 passes while dragging to (21, 11), release.
void drag_line(DrivenEditor& s) {
  s.q.mouse(11, 11);
  s.q.left(true);
  s.q.mouse(21, 11);
  s.q.wait(40);
  s.q.left(false);
}

TEST(ToolsShapes, LineToolDrawsFromTheReleasePoint) {
  const struct {
    const char* name;
    bool colour_0, border_off;
    CellPicture expected;
  } cases[] = {
      // Width 2 from (20, 10) back to (10, 10): the normal points up the screen, so the second
      // row is 11; drawn the other way it would be 9.
      {"width 2", false, false,
       [](int x, int y) { return in_rect(x, y, 10, 10, 20, 11) ? 47 : 5; }},
      // The two open points stay as they are: a colour-0 line changes nothing, and a line
      // shares the border's width, 0 while "Border:" is off.
      {"colour 0", true, false, [](int, int) { return 5; }},
      {"border off", false, true, [](int, int) { return 5; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DrivenEditor s;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x) set_cell_px(*s.ed, 0, x, y, 5);
    s.pick_tool(2, 1);
    if (c.border_off) s.click(170, 94);
    s.click(5, 140);    // the line
    s.click(140, 164);  // width 2
    if (c.colour_0) s.click(23, 136);
    drag_line(s);
    s.run();
    EXPECT_EQ(s.ed->st.line_width, c.border_off ? 0 : 2);
    EXPECT_EQ(cell_differs(*s.ed, 0, c.expected), "");
  }
}

// Rectangle tool, width 1, border colour 15, interior 47, between view (11, 11) and (21, 21):
// border at columns and rows 9 and 21, interior 10..20.
int rectangle_10_20(int x, int y) {
  if (in_rect(x, y, 10, 10, 20, 20)) return 47;
  return in_rect(x, y, 9, 9, 21, 21) ? 15 : 0;
}

TEST(ToolsShapes, RubberBandCommitsOnAHeldReleaseOrASecondClickAndTheRightButtonCancels) {
  const struct {
    const char* name;
    std::function<void(DrivenEditor&)> input;
    CellPicture expected;
  } cases[] = {
      {"press, drag, release after 33 passes",
       [](DrivenEditor& s) {
         s.q.mouse(11, 11);
         s.q.left(true);
         s.q.mouse(21, 21);
         s.q.wait(40);
         // The band on the screen: the outline in colour 7 from the press point to the pointer.
         s.then([&s] {
           const Layer& screen = s.ed->gk.layers[kScreenLayer];
           for (int i = 11; i <= 21; ++i) {
             EXPECT_EQ(screen[11 * kScreenWidth + i], 7) << "top edge at " << i;
             EXPECT_EQ(screen[i * kScreenWidth + 11], 7) << "left edge at " << i;
           }
           EXPECT_EQ(screen[16 * kScreenWidth + 16], 0);
         });
         s.q.left(false);
       },
       rectangle_10_20},
      // A quick click starts the band; the shape ends at the second click's release.
      {"click, click",
       [](DrivenEditor& s) {
         s.click(11, 11);
         s.q.mouse(60, 60);
         s.q.wait(50);
         s.q.mouse(21, 21);
         s.q.left(true);
         s.q.left(false);
       },
       rectangle_10_20},
      {"right button during the drag",
       [](DrivenEditor& s) {
         s.q.mouse(11, 11);
         s.q.left(true);
         s.q.mouse(21, 21);
         s.q.right(true);
         s.q.wait(3);
         s.q.left(false);
         s.q.right(false);
       },
       [](int, int) { return 0; }},
      // The right button wins over a commit in the same pass.
      {"right button at the second click",
       [](DrivenEditor& s) {
         s.click(11, 11);
         s.q.mouse(21, 21);
         s.q.changes.push_back([](FrameInput& i) { i.left = true; });
         s.q.changes.push_back([](FrameInput& i) {
           i.left = false;
           i.right = true;
         });
         s.q.right(false);
       },
       [](int, int) { return 0; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DrivenEditor s;
    s.pick_tool(2, 1);
    s.click(253, 136);  // border colour 15
    c.input(s);
    s.run();
    EXPECT_EQ(cell_differs(*s.ed, 0, c.expected), "");
  }
}

// A trough click leaves the scroll value with its fraction; a shape then starts on the pixel
// under the pointer, the pixel a brush dab there paints. The zoom tool at screen (11, 11) gives
// zoom 2 with both scrolls 11 \ 1 - 50 \ 2 < 0, clamped to 0. The trough at x = 44 sets
// scroll_x = (100 * 44 - 900) / 84 - 50 / 2 = 3500 / 84 - 25 = 16.667. The whole-pixel rule
// (screen - 1) \ 2 + scroll, halves to even, puts the press (11, 11) at frame
// (round(5 + 16.667), 5) = (22, 5) and the release (61, 41) at (round(30 + 16.667), 20) =
// (47, 20): width 1 fills columns 22..47, rows 5..20, with the border one pixel outside. A floor
// of the real position 21.667 would start it at column 21. The dab at (81, 71) lands on
// (round(40 + 16.667), 35) = (57, 35).
TEST_F(ToolsShapesLoop, ShapeAndBrushStartOnThePixelUnderThePointerAtAFractionalScroll) {
  click(116, 17 + 10 * 5);  // the zoom tool
  click(11, 11);
  click(44, 105);
  then([this] {
    EXPECT_EQ(ed->st.zoom, 2);
    EXPECT_FLOAT_EQ(ed->st.scroll_x, 3500.0f / 84.0f - 25.0f);
    EXPECT_EQ(ed->st.scroll_y, 0.0f);
  });
  pick_tool(2, 1);
  click(253, 136);  // border colour 15
  q.mouse(11, 11);
  q.left(true);
  q.mouse(61, 41);
  q.wait(40);
  q.left(false);
  q.wait(2);        // a pass of the main loop sees the button up and ends the canvas press
  pick_tool(0, 0);  // the one-pixel brush
  click(81, 71);
  run();
  EXPECT_EQ(ed->st.line_width, 1);
  EXPECT_EQ(cell_differs(*ed, 0,
                         [](int x, int y) {
                           if (in_rect(x, y, 22, 5, 47, 20) || (x == 57 && y == 35)) return 47;
                           return in_rect(x, y, 21, 4, 48, 21) ? 15 : 0;
                         }),
            "");
}

TEST_F(ToolsShapesLoop, PolygonFinishedAtOnceDrawsOnlyAJoint) {
  pick_tool(2, 3);
  click(253, 136);  // border colour 15
  click(140, 172);  // width 3
  q.mouse(41, 41);  // frame (40, 40)
  q.left(true);
  q.left(false);
  q.right(true);
  q.right(false);
  run();
  EXPECT_EQ(ed->st.line_width, 3);
  EXPECT_EQ(cell_differs(*ed, 0,
                         [](int x, int y) {
                           return (x - 40) * (x - 40) + (y - 40) * (y - 40) <= 1 ? 15 : 0;
                         }),
            "");
}

// A right click that ends a path lasts several passes, and the main loop goes on calling the
// tool while it is held; that must not start another polygon (whose joint would leave a dot).
TEST_F(ToolsShapesLoop, HeldRightClickEndsThePolygonOnce) {
  pick_tool(2, 3);
  click(253, 136);
  q.mouse(41, 41);
  q.left(true);
  q.mouse(61, 41);  // dragged with the left button held
  // While the path is drawn it shows over the view in colour 7 (the pointer covers its end).
  then([this] {
    for (int x = 41; x <= 58; ++x)
      EXPECT_EQ(ed->gk.layers[kScreenLayer][41 * kScreenWidth + x], 7) << "column " << x;
  });
  q.right(true);  // right pressed while the left is still down
  q.mouse(70, 70);
  q.wait(5);
  q.left(false);
  q.wait(5);
  q.right(false);
  run();
  // Width 1: the edge there and back along row 40, nothing at (69, 69).
  EXPECT_EQ(
      cell_differs(*ed, 0, [](int x, int y) { return y == 40 && x >= 40 && x <= 60 ? 15 : 0; }),
      "");
}

// Label positions of the check boxes and a row of each width bar.
constexpr int kFilledLabel[] = {170, 84}, kBorderLabel[] = {170, 94}, kClosedLabel[] = {170, 104};
int bar_row(int width) { return 150 + 8 * width; }

int marked_width(const Editor& ed) {
  // The mark's left side, column 120, rows nearest(7.5 w + 146) to nearest(7.5 w + 153).
  const int tops[] = {146, 154, 161, 168, 176, 184, 191};
  int found = -1;
  for (int w = 0; w <= 6; ++w)
    if (get_pixel(ed.gk, kUiLayer, 120, tops[w] + 3) == kColourHighlight) found = w;
  return found;
}

bool crossed(const Editor& ed, int box_top) {
  return get_pixel(ed.gk, kUiLayer, 228, box_top + 4) == kColourWhite;
}

TEST_F(ToolsShapesLoop, OptionPanelRules) {
  struct Step {
    const char* what;
    int x, y;
    int width, filled, border, closed, marked;
  };
  const Step steps[] = {
      {"width 3", 140, bar_row(3), 3, 1, 1, 1, 3},
      {"border off keeps the width", kBorderLabel[0], kBorderLabel[1], 0, 1, 0, 1, 0},
      {"a bar changes nothing while the border is off", 140, bar_row(5), 0, 1, 0, 1, 0},
      {"border on restores width 3", kBorderLabel[0], kBorderLabel[1], 3, 1, 1, 1, 3},
      {"border off again", kBorderLabel[0], kBorderLabel[1], 0, 1, 0, 1, 0},
      {"filled off switches the border on, at width 1", kFilledLabel[0], kFilledLabel[1], 1, 0, 1,
       1, 1},
      {"border off with filled off switches filled on", kBorderLabel[0], kBorderLabel[1], 0, 1, 0,
       1, 0},
      {"border on", kBorderLabel[0], kBorderLabel[1], 1, 1, 1, 1, 1},
      {"closed off: unfilled, border on", kClosedLabel[0], kClosedLabel[1], 1, 0, 1, 0, 1},
      {"filled cannot come on while open", kFilledLabel[0], kFilledLabel[1], 1, 0, 1, 0, 1},
      {"closed on", kClosedLabel[0], kClosedLabel[1], 1, 0, 1, 1, 1},
      {"now filled comes on", kFilledLabel[0], kFilledLabel[1], 1, 1, 1, 1, 1},
      {"the check box itself is not hot", 228, 84, 1, 1, 1, 1, 1},
  };
  pick_tool(2, 3);
  for (const Step& s : steps) {
    // Held for several passes: a check box still toggles once per press.
    q.mouse(s.x, s.y);
    q.left(true);
    q.wait(4);
    q.left(false);
    then([this, s] {
      SCOPED_TRACE(s.what);
      EXPECT_EQ(ed->st.line_width, s.width);
      EXPECT_EQ(ed->st.filled_on, s.filled);
      EXPECT_EQ(ed->st.border_on, s.border);
      EXPECT_EQ(ed->st.closed_on, s.closed);
      EXPECT_EQ(marked_width(*ed), s.marked);
      EXPECT_EQ(crossed(*ed, 80), s.filled == 1);
      EXPECT_EQ(crossed(*ed, 90), s.border == 1);
      EXPECT_EQ(crossed(*ed, 100), s.closed == 1);
    });
  }
  run();
}

TEST_F(ToolsShapesLoop, WidthFollowsThePointerUntilItLeavesUpwards) {
  const struct {
    int y, width;
  } rows[] = {{149, 1}, {159, 1}, {160, 2}, {167, 2}, {168, 3}, {183, 4}, {184, 5}, {199, 6}};
  pick_tool(2, 0);
  q.mouse(140, 150);
  q.left(true);
  for (const auto& r : rows) {
    q.mouse(140, r.y);
    then([this, r] { EXPECT_EQ(ed->st.line_width, r.width) << "row " << r.y; });
  }
  q.mouse(300, 170);  // across does not matter once latched
  then([this] { EXPECT_EQ(ed->st.line_width, 3); });
  q.mouse(140, 138);  // above the list: the press is used up
  q.mouse(140, 195);
  then([this] { EXPECT_EQ(ed->st.line_width, 3); });
  q.left(false);
  run();
}

TEST_F(ToolsShapesLoop, BorderColourPaletteAndItsTexts) {
  pick_tool(2, 2);
  q.mouse(192, 135);
  q.left(true);
  then([this] { EXPECT_EQ(ed->st.border_colour, 0); });
  q.mouse(255, 198);
  then([this] { EXPECT_EQ(ed->st.border_colour, 255); });
  q.mouse(201, 149);  // column 2, row 3
  q.left(false);
  run();
  EXPECT_EQ(ed->st.border_colour, 50);
  const GraphicsKit& gk = ed->gk;
  EXPECT_EQ(get_pixel(gk, kUiLayer, 192 + 4 * 2, 135 + 4 * 3), kColourWhite) << "the box";
  EXPECT_EQ(get_pixel(gk, kUiLayer, 193 + 4 * 2, 136 + 4 * 3), 50);
  EXPECT_EQ(get_pixel(gk, kUiLayer, 191, 134), kColourWhite);
  EXPECT_EQ(get_pixel(gk, kUiLayer, 195, 138), 0) << "colour 0's cell, no longer boxed";
  int in_colour = 0;  // "Color:" is drawn in the border colour
  for (int y = 122; y < 130; ++y)
    for (int x = 192; x < 240; ++x) in_colour += get_pixel(gk, kUiLayer, x, y) == 50;
  EXPECT_GT(in_colour, 20);
  EXPECT_EQ(get_pixel(gk, kUiLayer, 160 + 1, 100 + 1), 0) << "no \"Closed:\" but for the polygon";
}

}  // namespace
