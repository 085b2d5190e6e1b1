// What the window redraws: the changed rectangles of the screen (few, small, and holding every
// changed pixel) and the palette lookup with whole-number scaling into window pixels.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/screen_changes.h"

namespace {

std::unique_ptr<Layer> blank_page() {
  auto page = std::make_unique<Layer>();
  page->fill(0);
  return page;
}

void set(Layer& page, int x, int y, int v) { page[y * kScreenWidth + x] = static_cast<uint8_t>(v); }

bool holds(const ScreenRect& r, int x, int y) {
  return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}

// The 8 x 13 block the pointer covers, at (x, y).
void pointer_at(Layer& page, int x, int y) {
  for (int r = 0; r < 13; ++r)
    for (int c = 0; c < 8; ++c) set(page, x + c, y + r, 15);
}

}  // namespace

TEST(PlatformScreenChanges, RectanglesOfTheChangedPixels) {
  struct Case {
    const char* what;
    std::vector<std::vector<int>> changes;  // x, y of changed pixels
    std::vector<ScreenRect> expected;
  };
  const Case cases[] = {
      {"nothing", {}, {}},
      {"one pixel", {{17, 5}}, {{17, 5, 1, 1}}},
      {"the last pixel", {{319, 199}}, {{319, 199, 1, 1}}},
      // Columns 10 and 18 are kJoinGap apart: one run; 10 and 19 are two.
      {"a row, just inside the gap", {{10, 3}, {18, 3}}, {{10, 3, 9, 1}}},
      {"a row, just outside the gap", {{10, 3}, {19, 3}}, {{10, 3, 1, 1}, {19, 3, 1, 1}}},
      {"two rows in a column", {{40, 7}, {40, 8}}, {{40, 7, 1, 2}}},
      {"a row between them unchanged", {{40, 7}, {40, 9}}, {{40, 7, 1, 1}, {40, 9, 1, 1}}},
      // On the next row, the run overlaps the rectangle counting the slack, or not.
      {"below, just inside the slack", {{40, 7}, {48, 8}}, {{40, 7, 9, 2}}},
      {"below, just outside the slack", {{40, 7}, {49, 8}}, {{40, 7, 1, 1}, {49, 8, 1, 1}}},
  };
  for (const Case& c : cases) {
    auto before = blank_page(), now = blank_page();
    for (const auto& p : c.changes) set(*now, p[0], p[1], 9);
    EXPECT_EQ(changed_rects(*before, *now), c.expected) << c.what;
  }
}

// A pointer move changes the block it left and the block it came to: two small rectangles, even
// on the same rows at opposite ends of the screen.
TEST(PlatformScreenChanges, APointerMoveIsTwoSmallRectangles) {
  auto before = blank_page(), now = blank_page();
  pointer_at(*before, 20, 50);
  pointer_at(*now, 290, 52);
  const std::vector<ScreenRect> rects = changed_rects(*before, *now);
  EXPECT_EQ(rects, (std::vector<ScreenRect>{{20, 50, 8, 13}, {290, 52, 8, 13}}));
}

// Every changed pixel lies in a rectangle, however the changes are strewn; past
// kMostChangedRects rectangles they become one bounding box.
TEST(PlatformScreenChanges, ManyRectanglesBecomeTheirBoundingBox) {
  for (const int count : {kMostChangedRects, kMostChangedRects + 1}) {
    auto before = blank_page(), now = blank_page();
    for (int i = 0; i < count; ++i) set(*now, 3 + i, 2 * i, 7);  // every other row
    const std::vector<ScreenRect> rects = changed_rects(*before, *now);
    if (count <= kMostChangedRects) {
      EXPECT_EQ(static_cast<int>(rects.size()), count);
    } else {
      EXPECT_EQ(rects, (std::vector<ScreenRect>{{3, 0, count, 2 * count - 1}}));
    }
    for (int i = 0; i < count; ++i) {
      bool held = false;
      for (const ScreenRect& r : rects) held = held || holds(r, 3 + i, 2 * i);
      EXPECT_TRUE(held) << count << " changes, pixel " << i;
    }
  }
}

TEST(PlatformScreenChanges, PlacementIsTheLargestWholeScaleCentred) {
  struct Case {
    int w, h;
    ScreenPlacement expected;
  };
  const Case cases[] = {
      {960, 600, {3, 0, 0}},    {959, 600, {2, 159, 100}},   // one pixel short of 3x across
      {960, 599, {2, 160, 99}},                              // one short down
      {1280, 800, {4, 0, 0}},   {1920, 1080, {5, 160, 40}},  // letterboxed
      {320, 200, {1, 0, 0}},    {300, 180, {1, -10, -10}},  // smaller than 1x: 1x, cut at the edges
  };
  for (const Case& c : cases) {
    const ScreenPlacement p = place_screen(c.w, c.h);
    EXPECT_EQ(p.scale, c.expected.scale) << c.w << "x" << c.h;
    EXPECT_EQ(p.x, c.expected.x) << c.w << "x" << c.h;
    EXPECT_EQ(p.y, c.expected.y) << c.w << "x" << c.h;
  }
}

// Each screen pixel of the rectangle becomes a scale x scale square of its colour at the
// placement's offset; window pixels outside the rectangle keep what they held.
TEST(PlatformScreenChanges, ScaleIntoTheWindowPixels) {
  auto screen = blank_page();
  set(*screen, 1, 1, 5);
  set(*screen, 2, 1, 6);
  set(*screen, 1, 2, 7);
  set(*screen, 3, 3, 8);  // outside the rectangle drawn
  std::array<uint32_t, 256> colours{};
  for (int i = 0; i < 256; ++i) colours[i] = 0x1000u + static_cast<uint32_t>(i);
  constexpr int w = 40, h = 30, pitch = 48, marker = 0xDEAD;
  std::vector<uint32_t> pixels(pitch * h, marker);
  const ScreenPlacement place{3, 4, 2};
  scale_into(*screen, colours, {1, 1, 2, 2}, place, pixels.data(), pitch, w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < pitch; ++x) {
      const int sx = (x - place.x) / 3, sy = (y - place.y) / 3;
      const bool inside =
          x >= place.x + 3 && x < place.x + 9 && y >= place.y + 3 && y < place.y + 9;
      const uint32_t expected = inside ? colours[(*screen)[sy * kScreenWidth + sx]] : marker;
      ASSERT_EQ(pixels[y * pitch + x], expected) << x << "," << y;
    }
  // Cut at the window's right and bottom edges: nothing is written past w x h.
  std::vector<uint32_t> small(10 * 10, marker);
  scale_into(*screen, colours, {0, 0, 320, 200}, {3, 0, 0}, small.data(), 10, 8, 7);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x)
      EXPECT_EQ(small[y * 10 + x] == marker, x >= 8 || y >= 7) << x << "," << y;
}

TEST(PlatformScreenChanges, WindowColoursWidenSixBitsAsTheScreenshotsDo) {
  DisplayPalette palette{};
  palette[1] = {63, 0, 1};
  palette[2] = {32, 16, 8};
  const auto colours = window_colours(palette, [](uint8_t r, uint8_t g, uint8_t b) {
    return static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | b;
  });
  EXPECT_EQ(colours[0], 0u);
  EXPECT_EQ(colours[1], 0xFF0004u);  // 63 -> 255, 1 -> 4
  EXPECT_EQ(colours[2], 0x824120u);  // (v << 2) | (v >> 4): 32 -> 130, 16 -> 65, 8 -> 32
}
