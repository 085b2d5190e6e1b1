// The brush stroke through the real main loop: each pass dabs every point of the straight line
// from the last pass's dab, so a fast move leaves a connected line; a click is one dab, and a
// stroke that moves at most one pixel a pass dabs exactly where one dab a pass always did.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/cells.h"
#include "effects/brush.h"
#include "menu_script.h"
#include "support.h"

namespace {

using Points = std::set<std::pair<int, int>>;

// The painted pixels of frame 0 (pixels of any other value than 0).
Points painted_in_frame_0(const Editor& ed) {
  Points p;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x)
      if (frame_pixel(ed, 0, x, y) != 0) p.insert({x, y});
  return p;
}

// The pixels of the straight lines through the given frame positions, as draw_line gives them.
Points line_pixels(const std::vector<std::pair<int, int>>& corners) {
  Points p;
  for (size_t i = 0; i + 1 < corners.size(); ++i)
    visit_line_points(corners[i].first, corners[i].second, corners[i + 1].first,
                      corners[i + 1].second, [&](int x, int y) {
                        p.insert({x, y});
                      });
  if (corners.size() == 1) p.insert(corners[0]);
  return p;
}

std::string stroke_script(const std::vector<std::pair<int, int>>& screen_points) {
  std::string s;
  for (size_t i = 0; i < screen_points.size(); ++i) {
    s += move_to(screen_points[i].first, screen_points[i].second);
    if (i == 0) s += "down left\n";
  }
  return s + "up left\nwait 2\n";
}

bool frame_0_equal(const Editor& a, const Editor& b) {
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x)
      if (frame_pixel(a, 0, x, y) != frame_pixel(b, 0, x, y)) return false;
  return true;
}

}  // namespace

// Screen point (x, y) of the view is frame point ((x - 1) \ zoom, (y - 1) \ zoom) unscrolled.
TEST(BrushStroke, FastMovesGiveTheLineBetweenThePassesPositions) {
  struct Case {
    const char* what;
    int zoom;
    std::vector<std::pair<int, int>> screen;  // the pointer on successive passes
    std::vector<std::pair<int, int>> frame;   // the frame positions the line joins
  };
  const Case cases[] = {
      {"flat then steep", 1, {{11, 11}, {61, 31}, {21, 81}}, {{10, 10}, {60, 30}, {20, 80}}},
      {"back and up", 1, {{91, 91}, {2, 41}, {2, 1}}, {{90, 90}, {1, 40}, {1, 0}}},
      {"zoomed 4 times", 4, {{5, 5}, {81, 41}}, {{1, 1}, {20, 10}}},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    auto ed = started_editor();
    ed->st.zoom = c.zoom;
    ed->st.sub_tool = 0;  // a one-pixel dab: the stroke's pixels are the line's
    play(*ed, stroke_script(c.screen));
    EXPECT_EQ(painted_in_frame_0(*ed), line_pixels(c.frame)) << c.what;
    for (const auto& [x, y] : painted_in_frame_0(*ed))
      EXPECT_EQ(frame_pixel(*ed, 0, x, y), 47) << c.what << " at " << x << "," << y;
  }
}

// A soft dab blends with what it lands on, so a second dab on a point shows: these strokes
// must give exactly what one stamp_brush a pass at the pass's position gives.
TEST(BrushStroke, ClicksAndSlowStrokesDabOncePerPass) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> screen;
  };
  const Case cases[] = {
      {"a click", {{41, 41}}},
      {"held still", {{41, 41}, {41, 41}, {41, 41}}},
      {"one pixel a pass", {{41, 41}, {42, 41}, {42, 42}, {41, 43}, {40, 43}, {40, 43}}},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    auto ed = started_editor();
    ed->st.sub_tool = 7;  // soft, radius 4
    play(*ed, stroke_script(c.screen));
    auto reference = started_editor();
    reference->st.sub_tool = 7;
    locate_frame(*reference, 0);
    for (const auto& [x, y] : c.screen) stamp_brush(*reference, x - 1, y - 1, 47, 7);
    EXPECT_FALSE(painted_in_frame_0(*ed).empty()) << c.what;
    EXPECT_TRUE(frame_0_equal(*ed, *reference)) << c.what;
  }
}

// Out of the brush's reach (x or y at sub_tool \ 2 + 101 and beyond) nothing is dabbed, and the
// stroke takes up again where the pointer comes back, without a line across the gap.
TEST(BrushStroke, LeavingTheViewBreaksTheStroke) {
  ScratchDir dir;
  auto ed = started_editor();
  ed->st.sub_tool = 0;  // reach: x and y below 101
  play(*ed, stroke_script({{51, 51}, {101, 51}, {51, 81}, {100, 81}}));
  Points expected = line_pixels({{50, 80}, {99, 80}});
  expected.insert({50, 50});
  EXPECT_EQ(painted_in_frame_0(*ed), expected);
}

// At zoom 4 a trough click leaves the scroll on a half: the thumb centred on x 30 gives
// scroll_x = (100 * 30 - 900) / 84 - 50 / 4 = 12.5, on x 51 37.5, on y 72 62.5. Screen point s
// then falls on frame (s - 1) \ 4 + 12.5, rounded halves to even, so a one-pixel move of the
// pointer from 5 to 4 steps from frame 14 to 12. Each such pass dabs once where the pointer is,
// as the brush always has; only a move of more than one screen pixel joins the dabs. The three
// zoom clicks at (50, 50) leave the other scroll at 25 + 9 + 4 = 38, so screen row or column 50
// is frame 12 + 38 = 50.
TEST(BrushStroke, OnePixelMovesAtAHalfScrollDabOnlyWhereThePointerIs) {
  struct Case {
    const char* what;
    std::pair<int, int> trough;               // the trough click
    std::vector<std::pair<int, int>> screen;  // the pointer on successive passes
    bool across;                              // the stroke runs along frame row 50
    int first;                                // the three frame pixels first .. first + 2
    std::array<int, 3> expected;
  };
  const Case cases[] = {
      {"x 30, a pixel a pass",
       {30, 105},
       {{6, 50}, {5, 50}, {4, 50}, {3, 50}},
       true,
       12,
       {47, 0, 47}},
      {"x 30, two pixels at once", {30, 105}, {{6, 50}, {4, 50}}, true, 12, {47, 47, 47}},
      {"x 51, a pixel a pass",
       {51, 105},
       {{10, 50}, {9, 50}, {8, 50}, {7, 50}},
       true,
       38,
       {47, 0, 47}},
      {"y 72, a pixel a pass",
       {105, 72},
       {{50, 6}, {50, 5}, {50, 4}, {50, 3}},
       false,
       62,
       {47, 0, 47}},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    auto ed = started_editor();
    const std::string zoom_in = click(116, 67) + click(50, 50) + click(50, 50) + click(50, 50);
    const std::string brush = click(116, 17);  // the brush, sub-tool 0: a one-pixel dab
    play(*ed, zoom_in + click(c.trough.first, c.trough.second) + brush + stroke_script(c.screen));
    ASSERT_EQ(ed->st.zoom, 4) << c.what;
    ASSERT_EQ(ed->st.sub_tool, 0) << c.what;
    for (int i = 0; i < 3; ++i) {
      const int x = c.across ? c.first + i : 50, y = c.across ? 50 : c.first + i;
      EXPECT_EQ(frame_pixel(*ed, 0, x, y), c.expected[i]) << c.what << " at " << x << "," << y;
    }
    EXPECT_EQ(painted_in_frame_0(*ed).size(), static_cast<size_t>(2 + (c.expected[1] != 0)))
        << c.what;
  }
}
