// The graphics services against their contract: the exact line, stamps and their clipping,
// the scaled stamp of the canvas view, text styles, page copies, rectangles, block grabs, the
// clip box and the frame clock. Expected pixels are worked out by hand from the rules.
#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics.h"
#include "support.h"

namespace {

using Points = std::set<std::pair<int, int>>;

constexpr int kLayer = 3;

GraphicsKit fresh_kit() {
  GraphicsKit gk;
  EXPECT_EQ(init_services(gk, 14), 0);
  return gk;
}

int px(const GraphicsKit& gk, int layer, int x, int y) {
  return gk.layers[layer][y * kScreenWidth + x];
}

// Every pixel of the layer that is not 0.
Points painted(const GraphicsKit& gk, int layer) {
  Points p;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x)
      if (px(gk, layer, x, y) != 0) p.insert({x, y});
  return p;
}

bool layer_is_all(const GraphicsKit& gk, int layer, int value) {
  for (uint8_t v : gk.layers[layer])
    if (v != value) return false;
  return true;
}

}  // namespace

// Each line's points in the order they are drawn.
struct LineCase {
  int x1, y1, x2, y2;
  std::vector<std::pair<int, int>> expected;
};
const LineCase kLineCases[] = {
    {7, 9, 7, 9, {{7, 9}}},
    // Steep: d starts at 2*2 - 5 - 1 = -2.
    {0, 0, 2, 5, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}, {2, 5}}},
    // The extra -1 of the steep branch: d = -1, so the second pixel steps in y only.
    {0, 0, 1, 2, {{0, 0}, {0, 1}, {1, 2}}},
    // Shallow: d starts at 2*2 - 5 = -1.
    {0, 0, 5, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
    // Shallow with d = 0 at the start: the first step is diagonal.
    {0, 0, 2, 1, {{0, 0}, {1, 1}, {2, 1}}},
    // Drawn backwards the tie falls the other way.
    {2, 1, 0, 0, {{2, 1}, {1, 0}, {0, 0}}},
    {3, 0, 0, 3, {{3, 0}, {2, 1}, {1, 2}, {0, 3}}},
};

TEST(PlatformGraphicsLine, PixelSequences) {
  for (const LineCase& c : kLineCases) {
    GraphicsKit gk = fresh_kit();
    draw_line(gk, kLayer, c.x1, c.y1, c.x2, c.y2, 5);
    const Points expected(c.expected.begin(), c.expected.end());
    EXPECT_EQ(painted(gk, kLayer), expected) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
  }
}

// The visitor gives the same points in drawing order, each once, off the page too.
TEST(PlatformGraphicsLine, VisitorWalksThePointsInOrder) {
  for (const LineCase& c : kLineCases) {
    std::vector<std::pair<int, int>> seen;
    visit_line_points(c.x1, c.y1, c.x2, c.y2, [&](int x, int y) { seen.emplace_back(x, y); });
    EXPECT_EQ(seen, c.expected) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
  }
  std::vector<std::pair<int, int>> seen;
  visit_line_points(-2, -1, 0, 0, [&](int x, int y) { seen.emplace_back(x, y); });
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{-2, -1}, {-1, 0}, {0, 0}}));
}

TEST(PlatformGraphicsLine, ClippedToTheClipBoxAndThePage) {
  GraphicsKit gk = fresh_kit();
  set_clip_box(gk, 2, 0, 3, 10);
  draw_line(gk, kLayer, 0, 0, 5, 2, 5);
  EXPECT_EQ(painted(gk, kLayer), (Points{{2, 1}, {3, 1}}));

  gk = fresh_kit();
  draw_line(gk, kLayer, -3, -3, 2, 2, 5);
  draw_line(gk, kLayer, 317, 197, 330, 210, 6);
  EXPECT_EQ(painted(gk, kLayer),
            (Points{{0, 0}, {1, 1}, {2, 2}, {317, 197}, {318, 198}, {319, 199}}));
  EXPECT_TRUE(layer_is_all(gk, kLayer + 1, 0));
}

TEST(PlatformGraphicsStamp, TransparentSkipsZerosSolidWritesThem) {
  const SpriteBuffer mixed = make_block(3, 2, [](int c, int r) { return (c + r) % 2 ? 9 : 0; });
  const SpriteBuffer zeros = make_block(3, 2, [](int, int) { return 0; });
  struct Case {
    bool solid;
    const SpriteBuffer* buffer;
    int expected[2][3];
  };
  const Case cases[] = {
      {false, &mixed, {{1, 9, 1}, {9, 1, 9}}},
      {true, &mixed, {{0, 9, 0}, {9, 0, 9}}},
      {false, &zeros, {{1, 1, 1}, {1, 1, 1}}},
      {true, &zeros, {{0, 0, 0}, {0, 0, 0}}},
  };
  for (const Case& c : cases) {
    GraphicsKit gk = fresh_kit();
    gk.layers[kLayer].fill(1);
    if (c.solid) set_stamp_solid(gk);
    stamp_block(gk, kLayer, 10, 20, *c.buffer);
    for (int r = 0; r < 2; ++r)
      for (int col = 0; col < 3; ++col)
        EXPECT_EQ(px(gk, kLayer, 10 + col, 20 + r), c.expected[r][col]) << c.solid;
    EXPECT_EQ(px(gk, kLayer, 13, 20), 1);
    EXPECT_EQ(px(gk, kLayer, 10, 22), 1);
  }
}

// A row long enough to be taken eight pixels at a time: eight empty, eight painted, eight mixed
// (one zero among them, first or last), and a tail shorter than eight.
TEST(PlatformGraphicsStamp, TransparentRowsOfEveryKindOfRun) {
  const std::string row =
      "00000000"
      "12345678"
      "01234567"
      "12345670"
      "9"
      "0"
      "8";
  const int w = static_cast<int>(row.size());
  const SpriteBuffer runs = make_block(w, 2, [&](int c, int) { return row[c] - '0'; });
  GraphicsKit gk = fresh_kit();
  gk.layers[kLayer].fill(1);
  stamp_block(gk, kLayer, 3, 4, runs);
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < w; ++c)
      EXPECT_EQ(px(gk, kLayer, 3 + c, 4 + r), row[c] == '0' ? 1 : row[c] - '0') << c;
  EXPECT_EQ(px(gk, kLayer, 3 + w, 4), 1);
}

TEST(PlatformGraphicsStamp, ClippedToTheClipBoxAndThePage) {
  const SpriteBuffer nines = make_block(4, 4, [](int, int) { return 9; });
  GraphicsKit gk = fresh_kit();
  set_clip_box(gk, 11, 11, 12, 12);
  stamp_block(gk, kLayer, 10, 10, nines);
  EXPECT_EQ(painted(gk, kLayer), (Points{{11, 11}, {12, 11}, {11, 12}, {12, 12}}));

  // A clip box larger than the page still keeps every write inside the layer.
  gk = fresh_kit();
  set_clip_box(gk, -50, -50, 500, 500);
  stamp_block(gk, kLayer, -2, -3, nines);
  stamp_block(gk, kLayer, 318, 198, nines);
  EXPECT_EQ(painted(gk, kLayer),
            (Points{{0, 0}, {1, 0}, {318, 198}, {319, 198}, {318, 199}, {319, 199}}));
  EXPECT_TRUE(layer_is_all(gk, kLayer + 1, 0));
}

// The canvas view at zooms 3, 5 and 8: which source column each screen column shows.
TEST(PlatformGraphicsScaled, ColumnAndRowMappingsOfTheCanvasView) {
  struct Span {
    int source, first, last;
  };
  struct Case {
    int size;
    std::vector<Span> spans;
  };
  const Case cases[] = {
      {33, {{0, 0, 3}, {1, 4, 6}, {2, 7, 9}, {32, 98, 99}}},
      {20, {{0, 0, 5}, {19, 98, 99}}},
      {12, {{0, 0, 8}, {11, 94, 99}}},
  };
  for (const Case& c : cases) {
    const SpriteBuffer by_column = make_block(c.size, c.size, [](int col, int) { return col + 1; });
    const SpriteBuffer by_row = make_block(c.size, c.size, [](int, int row) { return row + 1; });
    GraphicsKit gk = fresh_kit();
    stamp_block_scaled(gk, 1, 1, 1, by_column, 100, 100);
    stamp_block_scaled(gk, 2, 1, 1, by_row, 100, 100);
    for (const Span& s : c.spans) {
      for (int d = s.first; d <= s.last; ++d) {
        EXPECT_EQ(px(gk, 1, 1 + d, 50), s.source + 1) << "size " << c.size << " column " << d;
        EXPECT_EQ(px(gk, 2, 50, 1 + d), s.source + 1) << "size " << c.size << " row " << d;
      }
      // The span ends where the next source column begins.
      if (s.first > 0) {
        EXPECT_EQ(px(gk, 1, s.first, 50), s.source) << "size " << c.size;
      }
    }
    // Nothing outside the 100 x 100 destination box.
    EXPECT_EQ(px(gk, 1, 0, 50), 0);
    EXPECT_EQ(px(gk, 1, 101, 50), 0);
    EXPECT_EQ(px(gk, 2, 50, 101), 0);
  }
}

TEST(PlatformGraphicsScaled, StepsOf128CopyAndStepsOf64Double) {
  auto value = [](int c, int r) { return (c * 5 + r * 7) % 255 + 1; };
  GraphicsKit gk = fresh_kit();
  stamp_block_scaled(gk, kLayer, 3, 4, make_block(7, 5, value), 7, 5);
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 7; ++c) EXPECT_EQ(px(gk, kLayer, 3 + c, 4 + r), value(c, r));
  EXPECT_EQ(painted(gk, kLayer).size(), 35u);

  gk = fresh_kit();
  stamp_block_scaled(gk, kLayer, 1, 1, make_block(50, 50, value), 100, 100);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x)
      ASSERT_EQ(px(gk, kLayer, 1 + x, 1 + y), value(x / 2, y / 2)) << x << "," << y;
  EXPECT_EQ(painted(gk, kLayer).size(), 10000u);
}

TEST(PlatformGraphicsScaled, ZerosAndTheClipBox) {
  const SpriteBuffer zeros = make_block(33, 33, [](int, int) { return 0; });
  GraphicsKit gk = fresh_kit();
  gk.layers[kLayer].fill(3);
  stamp_block_scaled(gk, kLayer, 1, 1, zeros, 100, 100);
  EXPECT_TRUE(layer_is_all(gk, kLayer, 3));

  set_stamp_solid(gk);
  set_clip_box(gk, 10, 20, 30, 40);
  stamp_block_scaled(gk, kLayer, 1, 1, zeros, 100, 100);
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      const bool cleared = x >= 10 && x <= 30 && y >= 20 && y <= 40;
      ASSERT_EQ(px(gk, kLayer, x, y), cleared ? 0 : 3) << x << "," << y;
    }

  // Off the bottom right of the page with a clip box wider than it.
  gk = fresh_kit();
  set_clip_box(gk, 0, 0, 1000, 1000);
  stamp_block_scaled(gk, kLayer, 300, 190, make_block(10, 10, [](int, int) { return 4; }), 50, 50);
  EXPECT_EQ(painted(gk, kLayer).size(), 20u * 10u);
  EXPECT_TRUE(layer_is_all(gk, kLayer + 1, 0));
}

// The text is the standard PC 8 x 8 character set. Rows as the PC's VGA BIOS holds them, bit 7
// the leftmost pixel, drawn side by side as one string: a capital, a digit, lower-case letters
// (one with a descender, one with a dot), and punctuation low and high in the cell.
TEST(PlatformGraphicsText, GlyphsAreThoseOfThePcCharacterSet) {
  struct Glyph {
    char ch;
    uint8_t rows[8];
  };
  const Glyph glyphs[] = {
      {'A', {0x30, 0x78, 0xCC, 0xCC, 0xFC, 0xCC, 0xCC, 0x00}},
      {'0', {0x7C, 0xC6, 0xCE, 0xDE, 0xF6, 0xE6, 0x7C, 0x00}},
      {'7', {0xFC, 0xCC, 0x0C, 0x18, 0x30, 0x30, 0x30, 0x00}},
      {'a', {0x00, 0x00, 0x78, 0x0C, 0x7C, 0xCC, 0x76, 0x00}},
      {'g', {0x00, 0x00, 0x76, 0xCC, 0xCC, 0x7C, 0x0C, 0xF8}},
      {'j', {0x0C, 0x00, 0x0C, 0x0C, 0x0C, 0xCC, 0xCC, 0x78}},
      {'?', {0x78, 0xCC, 0x0C, 0x18, 0x30, 0x00, 0x30, 0x00}},
      {',', {0x00, 0x00, 0x00, 0x00, 0x00, 0x30, 0x30, 0x60}},
  };
  GraphicsKit gk = fresh_kit();
  gk.layers[kLayer].fill(9);
  std::string text;
  for (const Glyph& g : glyphs) text += g.ch;
  draw_text(gk, kLayer, text, 40, 50, 15, 0);
  for (size_t i = 0; i < std::size(glyphs); ++i) {
    const Glyph& g = glyphs[i];
    const int left = 40 + 8 * static_cast<int>(i);
    for (int r = 0; r < 8; ++r) {
      EXPECT_EQ(kFont8x8[static_cast<unsigned char>(g.ch)][r], g.rows[r]) << g.ch << " row " << r;
      for (int c = 0; c < 8; ++c)
        EXPECT_EQ(px(gk, kLayer, left + c, 50 + r), (g.rows[r] & (0x80 >> c)) ? 15 : 9)
            << g.ch << " at column " << c << ", row " << r;
    }
  }
}

TEST(PlatformGraphicsText, SolidBackgroundFollowsTheCurrentStyleOnly) {
  GraphicsKit gk = fresh_kit();
  gk.layers[kLayer].fill(9);
  const uint8_t* glyph = kFont8x8[static_cast<unsigned char>('A')];

  set_text_background_on(gk);
  draw_text(gk, kLayer, "AA", 0, 0, 15, kCurrentStyle);
  draw_text(gk, kLayer, "A", 0, 10, 15, 0);
  EXPECT_EQ(gk.text_style & 1, 1);
  set_text_background_off(gk);
  draw_text(gk, kLayer, "A", 0, 20, 15, kCurrentStyle);
  EXPECT_EQ(gk.text_style & 1, 0);

  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 8; ++c) {
      const bool set = glyph[r] & (0x80 >> c);
      EXPECT_EQ(px(gk, kLayer, c, r), set ? 15 : 0) << "background on, " << c << "," << r;
      EXPECT_EQ(px(gk, kLayer, 8 + c, r), set ? 15 : 0) << "second glyph, " << c << "," << r;
      EXPECT_EQ(px(gk, kLayer, c, 10 + r), set ? 15 : 9) << "style 0, " << c << "," << r;
      EXPECT_EQ(px(gk, kLayer, c, 20 + r), set ? 15 : 9) << "background off, " << c << "," << r;
    }
  EXPECT_EQ(px(gk, kLayer, 16, 0), 9);  // two characters cover 16 columns
}

TEST(PlatformGraphicsText, ClippedRowsAndColumns) {
  GraphicsKit gk = fresh_kit();
  gk.layers[kLayer].fill(9);
  set_text_background_on(gk);
  set_clip_box(gk, 2, 3, 5, 4);
  draw_text(gk, kLayer, "A", 0, 0, 15);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) {
      const bool inside = x >= 2 && x <= 5 && y >= 3 && y <= 4;
      if (inside) {
        EXPECT_NE(px(gk, kLayer, x, y), 9) << x << "," << y;
      } else {
        EXPECT_EQ(px(gk, kLayer, x, y), 9) << x << "," << y;
      }
    }
  // Text running off the page stays inside the layer.
  gk = fresh_kit();
  reset_clip_box(gk);
  set_text_background_on(gk);
  draw_text(gk, kLayer, "WWW", 310, 195, 15);
  EXPECT_TRUE(layer_is_all(gk, kLayer + 1, 0));
}

// Bold doubles each set pixel to its right; with the solid background on, the background of
// the next pixel must not paint over that second pixel.
TEST(PlatformGraphicsText, BoldOverSolidBackgroundKeepsTheWidenedStrokes) {
  GraphicsKit gk = fresh_kit();
  gk.layers[kLayer].fill(9);
  draw_text(gk, kLayer, "I", 0, 0, 15, 1 | 2);
  const uint8_t* glyph = kFont8x8[static_cast<unsigned char>('I')];
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 9; ++c) {
      const bool own = c < 8 && (glyph[r] & (0x80 >> c));
      const bool left = c > 0 && (glyph[r] & (0x80 >> (c - 1)));
      EXPECT_EQ(px(gk, kLayer, c, r), own || left ? 15 : (c < 8 ? 0 : 9)) << c << "," << r;
    }
}

TEST(PlatformGraphicsPages, TransparentCopyKeepsDestinationUnderZeros) {
  GraphicsKit gk = fresh_kit();
  for (int i = 0; i < kLayerBytes; ++i)
    gk.layers[3][i] = static_cast<uint8_t>(i % 3 == 0 ? 0 : i % 251);
  const Layer before = gk.layers[3];
  copy_layer_transparent(gk, 3, 3);
  EXPECT_EQ(gk.layers[3], before);
  copy_layer(gk, 3, 3);
  EXPECT_EQ(gk.layers[3], before);

  gk.layers[1].fill(7);
  copy_layer_transparent(gk, 3, 1);
  for (int i = 0; i < kLayerBytes; ++i)
    ASSERT_EQ(gk.layers[1][i], before[i] == 0 ? 7 : before[i]) << i;
  copy_layer(gk, 3, 2);
  EXPECT_EQ(gk.layers[2], before);
}

TEST(PlatformGraphicsPages, FrameEndsAtCopiesToTheScreenAndAtUnpairedRetraces) {
  GraphicsKit gk = fresh_kit();
  const long start = gk.frames;
  copy_layer(gk, 1, 0);
  EXPECT_EQ(gk.frames - start, 1);
  wait_retrace(gk, 1);  // the copy already ended this frame
  EXPECT_EQ(gk.frames - start, 1);
  wait_retrace(gk, 1);
  EXPECT_EQ(gk.frames - start, 2);
  copy_layer_transparent(gk, 1, 0);
  wait_retrace(gk, 2);
  EXPECT_EQ(gk.frames - start, 4);
  copy_layer(gk, 1, 2);  // copies to other pages are not frames
  clear_layer(gk, 0);
  EXPECT_EQ(gk.frames - start, 4);
}

TEST(PlatformGraphicsRect, IgnoresTheClipBoxButStaysInTheLayer) {
  GraphicsKit gk = fresh_kit();
  set_clip_box(gk, 100, 100, 110, 110);
  draw_rect(gk, kLayer, 10, 10, 14, 13, 7);
  Points outline;
  for (int x = 10; x <= 14; ++x) outline.insert({x, 10}), outline.insert({x, 13});
  for (int y = 10; y <= 13; ++y) outline.insert({10, y}), outline.insert({14, y});
  EXPECT_EQ(painted(gk, kLayer), outline);

  gk = fresh_kit();
  set_clip_box(gk, 100, 100, 110, 110);
  fill_rect(gk, kLayer, -5, -5, 1, 2, 7);
  fill_rect(gk, kLayer, 318, 198, 330, 210, 8);
  draw_rect(gk, kLayer, 316, -4, 325, 1, 9);
  Points expected;
  for (int y = 0; y <= 2; ++y)
    for (int x = 0; x <= 1; ++x) expected.insert({x, y});
  for (int y = 198; y <= 199; ++y)
    for (int x = 318; x <= 319; ++x) expected.insert({x, y});
  for (int x = 316; x <= 319; ++x) expected.insert({x, 1});  // the bottom edge
  for (int y = 0; y <= 1; ++y) expected.insert({316, y});    // the left edge
  EXPECT_EQ(painted(gk, kLayer), expected);
  EXPECT_EQ(px(gk, kLayer, 319, 199), 8);
  EXPECT_TRUE(layer_is_all(gk, kLayer + 1, 0));
}

TEST(PlatformGraphicsGrab, HeaderRowsAndCapacity) {
  GraphicsKit gk = fresh_kit();
  for (int i = 0; i < kLayerBytes; ++i) gk.layers[kLayer][i] = static_cast<uint8_t>(i % 253 + 1);

  SpriteBuffer cell(10004);
  grab_block(gk, kLayer, 100, 100, 199, 199, cell);
  // Width 100 x 8 = 800 = 0x320 and height 100, little-endian.
  EXPECT_EQ(std::vector<uint8_t>(cell.bytes.begin(), cell.bytes.begin() + 4),
            (std::vector<uint8_t>{0x20, 0x03, 0x64, 0x00}));
  EXPECT_EQ(cell.bytes[4], px(gk, kLayer, 100, 100));
  EXPECT_EQ(cell.bytes[4 + 99], px(gk, kLayer, 199, 100));
  EXPECT_EQ(cell.bytes[4 + 100], px(gk, kLayer, 100, 101));
  EXPECT_EQ(cell.bytes[10003], px(gk, kLayer, 199, 199));

  // Too small a buffer holds only the whole rows that fit; nothing is written past it.
  SpriteBuffer small(4 + 12);
  grab_block(gk, kLayer, 10, 10, 14, 14, small);
  EXPECT_EQ(sprite_width(small), 5);
  EXPECT_EQ(sprite_height(small), 2);
  EXPECT_EQ(small.bytes.size(), 16u);
  EXPECT_EQ(small.bytes[4 + 5], px(gk, kLayer, 10, 11));

  SpriteBuffer tiny(3);
  grab_block(gk, kLayer, 0, 0, 1, 1, tiny);
  EXPECT_EQ(tiny.bytes, std::vector<uint8_t>(3, 0));

  // Grab and stamp round trip.
  GraphicsKit other = fresh_kit();
  set_stamp_solid(other);
  stamp_block(other, 5, 100, 100, cell);
  for (int y = 100; y < 200; ++y)
    for (int x = 100; x < 200; ++x) ASSERT_EQ(px(other, 5, x, y), px(gk, kLayer, x, y));
}

TEST(PlatformGraphicsClip, SetterOrdersEachPair) {
  GraphicsKit gk = fresh_kit();
  set_clip_box(gk, 50, 60, 10, 20);
  EXPECT_EQ(gk.clip.left, 10);
  EXPECT_EQ(gk.clip.top, 20);
  EXPECT_EQ(gk.clip.right, 50);
  EXPECT_EQ(gk.clip.bottom, 60);
  for (auto [x, y] : std::vector<std::pair<int, int>>{{9, 30}, {51, 30}, {30, 19}, {30, 61}})
    set_pixel(gk, kLayer, x, y, 4);
  EXPECT_TRUE(painted(gk, kLayer).empty());
  set_pixel(gk, kLayer, 10, 20, 4);
  set_pixel(gk, kLayer, 50, 60, 4);
  EXPECT_EQ(painted(gk, kLayer), (Points{{10, 20}, {50, 60}}));
  reset_clip_box(gk);
  EXPECT_EQ(gk.clip.right, 319);
  EXPECT_EQ(gk.clip.bottom, 199);
}

TEST(PlatformGraphicsEllipse, ClosedOutlineThroughTheFourExtremes) {
  struct Case {
    int rx, ry;
  };
  for (const Case c : {Case{1, 1}, Case{5, 3}, Case{2, 9}, Case{40, 40}}) {
    GraphicsKit gk = fresh_kit();
    draw_ellipse(gk, kLayer, 100, 100, c.rx, c.ry, 5);
    const Points p = painted(gk, kLayer);
    EXPECT_TRUE(p.count({100 + c.rx, 100}) && p.count({100 - c.rx, 100}) &&
                p.count({100, 100 + c.ry}) && p.count({100, 100 - c.ry}))
        << c.rx << "x" << c.ry;
    // Closed: every outline pixel touches at least two others (8-neighbourhood).
    for (auto [x, y] : p) {
      int neighbours = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) neighbours += (dx || dy) && p.count({x + dx, y + dy});
      EXPECT_GE(neighbours, 2) << c.rx << "x" << c.ry << " at " << x << "," << y;
    }
  }
  GraphicsKit gk = fresh_kit();
  draw_ellipse(gk, kLayer, 10, 10, 3, 0, 5);
  EXPECT_EQ(painted(gk, kLayer),
            (Points{{7, 10}, {8, 10}, {9, 10}, {10, 10}, {11, 10}, {12, 10}, {13, 10}}));
}

// Flat and tall ellipses too must pass through all four extremes, and the outline must shut
// the centre in: a 4-connected fill from the centre never reaches the page's edge.
TEST(PlatformGraphicsEllipse, FlatAndTallOutlinesStayClosedAtTheirExtremes) {
  struct Case {
    int rx, ry;
  };
  for (const Case c : {Case{10, 1}, Case{20, 2}, Case{60, 3}, Case{1, 10}, Case{3, 60}}) {
    GraphicsKit gk = fresh_kit();
    draw_ellipse(gk, kLayer, 160, 100, c.rx, c.ry, 5);
    const Points p = painted(gk, kLayer);
    EXPECT_TRUE(p.count({160 + c.rx, 100}) && p.count({160 - c.rx, 100}) &&
                p.count({160, 100 + c.ry}) && p.count({160, 100 - c.ry}))
        << c.rx << "x" << c.ry;
    ASSERT_FALSE(p.count({160, 100})) << c.rx << "x" << c.ry;
    Points seen{{160, 100}};
    std::vector<std::pair<int, int>> todo{{160, 100}};
    bool leaked = false;
    while (!todo.empty() && !leaked) {
      const auto [x, y] = todo.back();
      todo.pop_back();
      leaked = x == 0 || y == 0 || x == kScreenWidth - 1 || y == kScreenHeight - 1;
      for (auto [nx, ny] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}})
        if (!p.count({nx, ny}) && seen.insert({nx, ny}).second) todo.push_back({nx, ny});
    }
    EXPECT_FALSE(leaked) << c.rx << "x" << c.ry;
  }
}

// A key held while the handler is installed (for example Enter that closed the file browser)
// shows up in the key table only after it has been released and pressed again.
TEST(PlatformGraphicsKeys, KeyHeldAtInstallWaitsForANewPress) {
  GraphicsKit gk;
  ASSERT_EQ(init_services(gk, 14), 0);
  gk.input.keys[28] = true;
  install_key_handler(gk);
  EXPECT_EQ(key_down(gk, 28), 0);
  wait_retrace(gk, 1);  // a frame ends with the key still held
  EXPECT_EQ(key_down(gk, 28), 0);
  gk.input.keys[1] = true;  // a key pressed after the install counts at once
  EXPECT_EQ(key_down(gk, 1), -1);
  gk.input.keys[28] = false;
  wait_retrace(gk, 1);
  gk.input.keys[28] = true;
  EXPECT_EQ(key_down(gk, 28), -1);
  EXPECT_TRUE(any_key_down(gk));  // the timed waits see the raw keys
}

// The timed waits end on a key pressed during the wait, not on one already held when it began.
TEST(PlatformGraphicsKeys, TimedWaitEndsOnANewPressOnly) {
  struct Case {
    const char* name;
    bool held_before;
    int press_at_frame;  // -1: no new press
    long expected_frames;
  };
  const Case cases[] = {
      {"no key: the whole wait", false, -1, 10},
      {"a key held from before does not end it", true, -1, 10},
      {"a new press ends it", false, 3, 3},
      {"a press after a release ends it", true, 4, 4},
  };
  for (const Case& c : cases) {
    GraphicsKit gk;
    ASSERT_EQ(init_services(gk, 14), 0);
    struct Script : DisplayBackend {
      const Case* c;
      long n = 0;
      void end_frame(const Layer&, const DisplayPalette&, bool, FrameInput& in) override {
        ++n;
        if (c->held_before && n == 2) in.keys[57] = false;  // released, then maybe pressed again
        if (n == c->press_at_frame) in.keys[57] = true;
      }
    } backend;
    backend.c = &c;
    gk.backend = &backend;
    gk.input.keys[57] = c.held_before;
    timed_wait_or_key(gk, 10);
    EXPECT_EQ(backend.n, c.expected_frames) << c.name;
  }
}

// A press is seen at the one frame end that brought the key down: held on, it is not pressed
// again; released and pressed, it is. Keys held at install count only after a new press.
TEST(PlatformGraphicsKeys, KeyPressedOnceAtTheFrameEndItWentDown) {
  GraphicsKit gk;
  ASSERT_EQ(init_services(gk, 14), 0);
  QueueBackend q;
  gk.backend = &q;
  gk.input.keys[31] = true;  // held before the handler is installed
  install_key_handler(gk);
  q.key(29, true);   // frame 1: Ctrl goes down
  q.wait(1);         // frame 2: still held
  q.key(29, false);  // frame 3: up
  q.key(29, true);   // frame 4: down again
  q.key(31, false);  // frame 5
  q.key(31, true);   // frame 6: the key held at install, pressed anew
  const bool expected_ctrl[] = {true, false, false, true, false, false};
  const bool expected_s[] = {false, false, false, false, false, true};
  for (int frame = 0; frame < 6; ++frame) {
    wait_retrace(gk, 1);
    EXPECT_EQ(key_pressed(gk, 29), expected_ctrl[frame]) << "frame " << frame + 1;
    EXPECT_EQ(key_pressed(gk, 31), expected_s[frame]) << "frame " << frame + 1;
  }
  remove_key_handler(gk);  // while a name is typed, no key is pressed for the editor
  q.key(29, false);
  wait_retrace(gk, 1);
  q.key(29, true);
  wait_retrace(gk, 1);
  EXPECT_FALSE(key_pressed(gk, 29));
}

// The wheel's notches belong to the frame they came in: taken once, and gone at the next frame
// end whether taken or not.
TEST(PlatformGraphicsWheel, NotchesLastOneFrameAndAreTakenOnce) {
  GraphicsKit gk;
  ASSERT_EQ(init_services(gk, 14), 0);
  QueueBackend q;
  gk.backend = &q;
  q.changes.push_back([](FrameInput& i) { i.wheel += 2; });
  q.wait(1);
  q.changes.push_back([](FrameInput& i) { i.wheel -= 1; });
  q.wait(1);
  wait_retrace(gk, 1);
  EXPECT_EQ(take_wheel(gk), 2);
  EXPECT_EQ(take_wheel(gk), 0);
  wait_retrace(gk, 1);
  EXPECT_EQ(take_wheel(gk), 0);
  wait_retrace(gk, 1);  // -1 arrives and is not taken in its frame
  wait_retrace(gk, 1);
  EXPECT_EQ(take_wheel(gk), 0);
}
