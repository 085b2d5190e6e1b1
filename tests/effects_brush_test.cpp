#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "core/cells.h"
#include "effects/brush.h"

namespace {

// Frame 4 lies in layer 4 at (100, 100); frames 1 and 3 touch its top and left edges.
constexpr int kFrame = 4, kLayer = 4, kCornerX = 100, kCornerY = 100;

// Entry 0 black, 15 white, entries 16 + k the even greys (2k, 2k, 2k), the rest far away. A
// blend of grey value v then matches entry 16 + v \ 2 (0 for v < 2, 15 for v = 63): odd values
// are halfway between two greys and the lower index wins.
std::unique_ptr<Editor> grey_editor() {
  auto ed = std::make_unique<Editor>();
  for (Rgb6& e : ed->palette.entries) e = {63, 0, 63};
  ed->palette.entries[0] = {0, 0, 0};
  ed->palette.entries[15] = {63, 63, 63};
  for (int k = 0; k < 32; ++k) {
    const auto v = static_cast<int16_t>(2 * k);
    ed->palette.entries[16 + k] = {v, v, v};
  }
  ed->st.current_frame = kFrame;  // the located cell stays on the current frame
  locate_frame(*ed, kFrame);
  return ed;
}

int layer_pixel(const Editor& ed, int layer, int x, int y) {
  return ed.gk.layers[layer][y * 320 + x];
}
int at(const Editor& ed, int x, int y) {
  return layer_pixel(ed, kLayer, kCornerX + x, kCornerY + y);
}

// Every pixel of layer 4 outside the frame's top-left 7 x 7 corner is still 0.
bool only_corner_touched(const Editor& ed) {
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      const bool corner = x >= kCornerX && x < kCornerX + 7 && y >= kCornerY && y < kCornerY + 7;
      if (!corner && layer_pixel(ed, kLayer, x, y) != 0) return false;
    }
  return true;
}

TEST(EffectsHardDab, ShapesAtTheFrameCorner) {
  // Pixels per row of the quarter disc s^2 + t^2 <= ((size + 1)^2 / 4)^2, rows t = 0, 1, ...
  const std::vector<std::vector<int>> widths = {
      {1}, {2, 1}, {3, 3, 2}, {5, 4, 4, 3, 1}, {7, 7, 6, 6, 5, 4, 2}};
  for (int size = 0; size <= 4; ++size) {
    auto ed = grey_editor();
    stamp_brush(*ed, 0, 0, 47, size);
    for (int t = 0; t < 7; ++t) {
      const int width = t < static_cast<int>(widths[size].size()) ? widths[size][t] : 0;
      for (int s = 0; s < 7; ++s)
        EXPECT_EQ(at(*ed, s, t), s < width ? 47 : 0) << "size " << size << " at " << s << "," << t;
    }
    EXPECT_TRUE(only_corner_touched(*ed)) << "size " << size;
  }
}

TEST(EffectsSoftDab, ShapesAtTheFrameCorner) {
  struct Pixel {
    int s, t, colour;
  };
  struct Case {
    int size;
    std::vector<Pixel> pixels;
  };
  // Grey v = round(63 w) with w = 3 (R - d) / (2 R), R = size - 3; full colour for d <= R / 3.
  const std::vector<Case> cases = {
      {5, {{0, 0, 15}, {1, 0, 39}, {0, 1, 39}, {1, 1, 30}, {2, 0, 0}, {2, 1, 0}}},
      {6, {{1, 0, 15}, {1, 1, 41}, {2, 0, 32}, {2, 2, 18}, {3, 0, 0}}},
      {7, {{1, 0, 15}, {1, 1, 46}, {2, 0, 39}, {3, 2, 20}, {4, 0, 0}}},
      {8, {{1, 1, 15}, {2, 0, 44}, {4, 0, 25}, {3, 3, 23}, {5, 0, 0}}},
      {9,
       {{2, 0, 15},
        {1, 1, 15},
        {0, 2, 15},
        {2, 1, 45},
        {5, 0, 24},
        {4, 4, 18},
        {5, 3, 17},
        {6, 0, 0},
        {5, 4, 0},
        {6, 1, 0}}},
  };
  for (const Case& c : cases) {
    auto ed = grey_editor();
    stamp_brush(*ed, 0, 0, 15, c.size);
    for (const Pixel& p : c.pixels)
      EXPECT_EQ(at(*ed, p.s, p.t), p.colour) << "size " << c.size << " at " << p.s << "," << p.t;
    EXPECT_TRUE(only_corner_touched(*ed)) << "size " << c.size;
  }
}

TEST(EffectsSoftDab, BlendAtDistanceTwoOfSizeSeven) {
  auto ed = std::make_unique<Editor>();
  for (Rgb6& e : ed->palette.entries) e = {63, 0, 63};
  ed->palette.entries[15] = {63, 63, 63};
  ed->palette.entries[20] = {5, 40, 20};
  // w = 0.75: red 47.25 + 1.25 = 48.5 goes to the even 48; green 57.25, blue 52.25.
  ed->palette.entries[30] = {48, 57, 52};
  ed->palette.entries[31] = {49, 57, 52};
  ed->st.current_frame = kFrame;
  locate_frame(*ed, kFrame);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) ed->gk.layers[kLayer][(kCornerY + y) * 320 + kCornerX + x] = 20;
  stamp_brush(*ed, 50, 50, 15, 7);
  for (auto [s, t] : {std::pair{2, 0}, {-2, 0}, {0, 2}, {0, -2}})
    EXPECT_EQ(at(*ed, 50 + s, 50 + t), 30) << s << "," << t;
  for (auto [s, t] : {std::pair{0, 0}, {1, 0}, {0, -1}})
    EXPECT_EQ(at(*ed, 50 + s, 50 + t), 15) << s << "," << t;  // within 4 / 3: unblended
  for (auto [s, t] : {std::pair{4, 0}, {0, -4}, {3, 3}, {-6, 0}})
    EXPECT_EQ(at(*ed, 50 + s, 50 + t), 20) << s << "," << t;  // at distance 4 or more
}

TEST(EffectsDab, DrawModesAdmitPixels) {
  using Points = std::set<std::pair<int, int>>;
  const Points plus = {{50, 50}, {51, 50}, {49, 50}, {50, 51}, {50, 49}};
  struct Case {
    const char* name;
    int mode;
    Points painted;  // frame pixels holding colour 9 before the dab
    Points masked;   // selection mask pixels
    Points changed;  // pixels that get colour 47
  };
  const Case cases[] = {
      {"always", 0, {{50, 50}}, {}, plus},
      {"over existing pixels", 1, {{50, 50}, {51, 50}, {60, 60}}, {}, {{50, 50}, {51, 50}}},
      {"on empty pixels", 2, {{50, 50}}, {}, {{51, 50}, {49, 50}, {50, 51}, {50, 49}}},
      {"inside the selection", 3, {{50, 49}}, {{50, 49}, {49, 50}, {40, 40}}, {{50, 49}, {49, 50}}},
  };
  for (const Case& c : cases) {
    auto ed = grey_editor();
    ed->st.draw_mode = static_cast<DrawMode>(c.mode);
    for (auto [x, y] : c.painted) ed->gk.layers[kLayer][(kCornerY + y) * 320 + kCornerX + x] = 9;
    for (auto [x, y] : c.masked) ed->gk.layers[12][y * 320 + x] = 1;  // cell 48
    stamp_brush(*ed, 50, 50, 47, 1);
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x) {
        const int before = c.painted.count({x, y}) ? 9 : 0;
        EXPECT_EQ(at(*ed, x, y), c.changed.count({x, y}) ? 47 : before)
            << c.name << " " << x << "," << y;
      }
  }
}

TEST(EffectsDab, EmptyOnlyModeOverAFullFrameChangesNothing) {
  auto ed = grey_editor();
  ed->st.draw_mode = DrawMode::BehindPixels;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) ed->gk.layers[kLayer][(kCornerY + y) * 320 + kCornerX + x] = 9;
  const Layer before = ed->gk.layers[kLayer];
  for (int size = 0; size <= 9; ++size) stamp_brush(*ed, 50, 50, 15, size);
  EXPECT_EQ(ed->gk.layers[kLayer], before);
}

}  // namespace
