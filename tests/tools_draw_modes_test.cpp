// Key colours, the merge under the four draw modes, and the freehand path with its crossings.
#include <gtest/gtest.h>

#include "tools/draw_modes.h"
#include "tools/freehand_path.h"
#include "tools/shapes.h"
#include "tools_loop.h"

namespace {

constexpr int kScratch = 53, kMask = 48;

TEST(ToolsDrawModes, KeyColoursKeepBorderAndInteriorApartAndMergeToTheRealColours) {
  ScratchDir dir;
  const struct {
    int colour, border, filled_on, border_on, fill_key, border_key;
  } cases[] = {
      {0, 0, 1, 1, 1, 3},  // a shape in colour 0 erases: its keys are still not 0
      {1, 1, 1, 1, 2, 1}, {1, 0, 1, 1, 1, 3}, {0, 1, 1, 1, 2, 1}, {0, 0, 0, 1, 0, 1},
      {0, 0, 1, 0, 1, 0}, {5, 9, 1, 1, 5, 9}, {5, 9, 0, 1, 0, 9},
  };
  for (const auto& c : cases) {
    std::unique_ptr<Editor> ed = started_editor();
    ed->st.current_colour = c.colour;
    ed->st.border_colour = c.border;
    ed->st.filled_on = c.filled_on;
    ed->st.border_on = c.border_on;
    const ShapeKeys k = compute_shape_keys(*ed);
    SCOPED_TRACE(testing::Message() << "colour " << c.colour << ", border colour " << c.border
                                    << ", filled " << c.filled_on << ", border " << c.border_on);
    EXPECT_EQ(k.fill_key, c.fill_key);
    EXPECT_EQ(k.border_key, c.border_key);
    // A width 2 rectangle over a frame of colour 9: border 9..21, interior 11..19.
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x) set_cell_px(*ed, 0, x, y, 9);
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x) set_cell_px(*ed, kScratch, x, y, 0);
    draw_bordered_rectangle(*ed, kScratch, 10, 10, 20, 20, k.fill_key, k.border_key, 2);
    merge_scratch(*ed, k);
    EXPECT_EQ(cell_differs(*ed, 0,
                           [&](int x, int y) {
                             if (in_rect(x, y, 11, 11, 19, 19)) return c.filled_on ? c.colour : 9;
                             if (in_rect(x, y, 9, 9, 21, 21)) return c.border_on ? c.border : 9;
                             return 9;
                           }),
              "");
  }
}

TEST(ToolsDrawModes, EachModeOverAHalfEmptyFrame) {
  ScratchDir dir;
  for (int mode = 0; mode < 4; ++mode) {
    std::unique_ptr<Editor> ed = started_editor();
    // Left half painted in 9, right half empty; the mask holds rows 0..39.
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x) {
        set_cell_px(*ed, 0, x, y, x < 50 ? 9 : 0);
        set_cell_px(*ed, kMask, x, y, y < 40 ? 1 : 0);
        set_cell_px(*ed, kScratch, x, y, in_rect(x, y, 20, 20, 79, 79) ? 47 : 0);
      }
    ed->st.current_colour = 47;
    ed->st.draw_mode = static_cast<DrawMode>(mode);
    merge_scratch(*ed, compute_shape_keys(*ed));
    SCOPED_TRACE(testing::Message() << "draw mode " << mode);
    EXPECT_EQ(cell_differs(*ed, 0,
                           [&](int x, int y) {
                             const int before = x < 50 ? 9 : 0;
                             const bool admitted = mode == 0 || (mode == 1 && before != 0) ||
                                                   (mode == 2 && before == 0) ||
                                                   (mode == 3 && y < 40);
                             return in_rect(x, y, 20, 20, 79, 79) && admitted ? 47 : before;
                           }),
              "");
  }
}

// Four corners clicked one after the other, then a right click; view pixel (x, y) is frame
// pixel (x - 1, y - 1) at zoom 1.
void click_path(DrivenEditor& s, int left, int top, int right, int bottom) {
  const int corners[4][2] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
  for (const auto& c : corners) s.click(c[0], c[1]);
  s.q.right(true);
  s.q.wait(3);  // a right click lasts a few passes
  s.q.right(false);
}

TEST(ToolsDrawModes, ClickedPathsCloseBackToTheirFirstPoint) {
  const struct {
    const char* name;
    int tool, sub_tool;
    bool border_on;
    int left;  // view column of the left edge
    int cell;  // where the result shows: frame 0, or the selection mask
    CellPicture expected;
  } cases[] = {
      // The closing edge (column 10) is drawn like the others.
      {"bordered polygon", 2, 3, true, 11, 0,
       [](int x, int y) {
         if (in_rect(x, y, 11, 11, 29, 29)) return 47;
         return in_rect(x, y, 10, 10, 30, 30) ? 15 : 0;
       }},
      // Without a border the closing edge still closes the inside; the pixel that begins a
      // run on the left is not filled, the one that ends it on the right is.
      {"filled polygon", 2, 3, false, 11, 0,
       [](int x, int y) { return in_rect(x, y, 11, 11, 30, 30) ? 47 : 0; }},
      // An edge along column 0 is counted in column 1 and still encloses what lies right of it.
      {"polygon along column 0", 2, 3, false, 1, 0,
       [](int x, int y) { return in_rect(x, y, 2, 11, 20, 30) ? 47 : 0; }},
      // The lasso takes every pixel that carries a crossing, on both sides.
      {"lasso along column 0", 1, 1, true, 1, kMask,
       [](int x, int y) { return in_rect(x, y, 1, 11, 20, 30) ? 1 : 0; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DrivenEditor s;
    s.pick_tool(c.tool, c.sub_tool);
    if (c.tool == 1) s.click(5, 150);  // the lasso sits in the select grid's second row
    s.click(253, 136);                 // border colour 15
    if (!c.border_on) s.click(170, 94);
    click_path(s, c.left, 11, c.left + 20, 31);
    s.run();
    EXPECT_EQ(s.ed->st.border_on, c.border_on ? 1 : 0);
    EXPECT_EQ(cell_differs(*s.ed, c.cell, c.expected), "");
  }
}

// A crossing count wraps from 255 to 0, keeping its parity.
TEST(ToolsDrawModes, CrossingsCountRowsPassedAndWrap) {
  ScratchDir dir;
  std::unique_ptr<Editor> ed = started_editor();
  record_crossings(*ed, {30.5f, 10.2f}, {30.5f, 13.9f});  // down across rows 11, 12, 13
  record_crossings(*ed, {60, 13}, {50, 11});              // up: the lower rows 13 and 12
  record_crossings(*ed, {-5, 20}, {-5, 21});              // left of the frame: raised to column 1
  for (int k = 0; k < 256; ++k) record_crossings(*ed, {70, 40}, {70, 41});
  record_crossings(*ed, {80, 98}, {80, 140});  // only row 99 is in the frame
  record_crossings(*ed, {90, 50}, {110, 51});  // column 110 is beyond the frame: not recorded
  constexpr int kCounts = 47;
  EXPECT_EQ(cell_differs(*ed, kCounts,
                         [](int x, int y) {
                           if (x == 30 && y >= 11 && y <= 13) return 1;
                           if (y == 13 && x == 60) return 1;
                           if (y == 12 && x == 55) return 1;
                           if (x == 1 && y == 21) return 1;
                           if (x == 80 && y == 99) return 1;
                           return 0;
                         }),
            "");
  EXPECT_EQ(get_pixel(ed->gk, 11, 200 + 110, 100 + 51), 0) << "the unused strip beside the cell";
}

}  // namespace
