// The rotated and zoomed stamp of the Rotate effect and its cosine table. Mappings are worked
// out by hand from the stamp's arithmetic: source (u / 256, v / 256) with
// u = 256 hw + (i - hw) S - (j - hh) C and v = 256 hh + (i - hw) C + (j - hh) S.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>

#include "platform/graphics.h"
#include "support.h"

namespace {

constexpr int kLayer = 14;
constexpr int kSentinel = 200;  // what the destination held before the stamp
constexpr int kX = 10, kY = 20;

GraphicsKit fresh_kit() {
  GraphicsKit gk;
  EXPECT_EQ(init_services(gk, 14), 0);
  gk.layers[kLayer].fill(kSentinel);
  return gk;
}

// Distinct, non-zero pixel values.
int numbered(int c, int r) { return 1 + c + 16 * r; }

int dest(const GraphicsKit& gk, int i, int j) {
  return gk.layers[kLayer][(kY + j) * kScreenWidth + kX + i];
}

using Source = std::optional<std::pair<int, int>>;  // empty: the pixel is not written

// Checks every destination pixel of a size x size stamp at (kX, kY) against `mapping`.
void expect_mapping(int size, int angle, int zoom, bool solid,
                    const std::function<Source(int, int)>& mapping,
                    const std::function<int(int, int)>& value = numbered) {
  GraphicsKit gk = fresh_kit();
  if (solid) set_stamp_solid(gk);
  stamp_block_rotated(gk, kLayer, kX, kY, make_block(size, size, value), angle, zoom);
  for (int j = 0; j < size; ++j)
    for (int i = 0; i < size; ++i) {
      const Source s = mapping(i, j);
      int expected = kSentinel;
      if (s && (solid || value(s->first, s->second) != 0)) expected = value(s->first, s->second);
      ASSERT_EQ(dest(gk, i, j), expected)
          << "angle " << angle << " zoom " << zoom << " at " << i << "," << j;
    }
}

Source inside(int size, int c, int r) {
  if (c < 0 || r < 0 || c >= size || r >= size) return std::nullopt;
  return std::make_pair(c, r);
}

}  // namespace

TEST(RotatedStampTable, CosinesInWholeNumbers) {
  const int start[] = {256, 256, 256, 255, 255, 254, 253, 252, 251, 250, 248, 247, 245};
  for (int k = 0; k < 13; ++k) EXPECT_EQ(cosine_table(k), start[k]) << k;
  EXPECT_EQ(cosine_table(32), 181);
  EXPECT_EQ(cosine_table(64), 0);
  EXPECT_EQ(cosine_table(96), -181);
  EXPECT_EQ(cosine_table(128), -256);
  EXPECT_EQ(cosine_table(192), 0);
  for (int k = 1; k < 128; ++k) {
    EXPECT_EQ(cosine_table(256 - k), cosine_table(k)) << k;
    EXPECT_EQ(cosine_table(k + 128), -cosine_table(k)) << k;
  }
  EXPECT_EQ(cosine_table(256 + 5), cosine_table(5));
}

TEST(RotatedStamp, QuarterAndHalfTurns) {
  struct Case {
    int size, angle;
    std::function<Source(int, int)> mapping;
  };
  const Case cases[] = {
      // Angle 0 at zoom 100 copies the block.
      {4, 0, [](int i, int j) { return inside(4, i, j); }},
      {5, 0, [](int i, int j) { return inside(5, i, j); }},
      // Angle 64: (i, j) takes (j, 2h - i); column 0 of an even block would read row 2h = 4.
      {4, 64, [](int i, int j) { return inside(4, j, 4 - i); }},
      {5, 64, [](int i, int j) { return inside(5, j, 4 - i); }},
      // Angle 128: (i, j) takes (2 hw - i, 2 hh - j); row 0 and column 0 stay unwritten.
      {4, 128, [](int i, int j) { return inside(4, 4 - i, 4 - j); }},
      // Angle 192: S = 0, C = 256, so (i, j) takes (2h - j, i).
      {4, 192, [](int i, int j) { return inside(4, 4 - j, i); }},
      // Only the low 8 bits of the angle count.
      {4, 256 + 64, [](int i, int j) { return inside(4, j, 4 - i); }},
      {4, -128, [](int i, int j) { return inside(4, 4 - i, 4 - j); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "size " << c.size << " angle " << c.angle);
    expect_mapping(c.size, c.angle, 100, true, c.mapping);
  }
}

TEST(RotatedStamp, ZoomInAndOut) {
  // Zoom 200: S = 128, so (i, j) takes (hw + (i - hw) / 2, ...) rounded down: 2 x 2 cells.
  expect_mapping(8, 0, 200, true, [](int i, int j) { return inside(8, 2 + i / 2, 2 + j / 2); });
  // Zoom 50: S = 512, so (i, j) takes (2i - hw, 2j - hh): every second pixel, the rest unwritten.
  expect_mapping(8, 0, 50, true, [](int i, int j) { return inside(8, 2 * i - 4, 2 * j - 4); });
}

// Angle 32 at zoom 300: S = 18100 / 300 = 60 and C = -18100 / 300 = -60 (truncated toward
// zero; rounding down would give -61). At (7, 1) of an 8 x 8 block u = 1024 + 3 * 60 - (-3)(-60)
// = 1024 and v = 1024 + 3 * (-60) + (-3) * 60 = 664: source (4, 2), where -61 would give (3, 2).
TEST(RotatedStamp, DivisionsTruncateTowardZero) {
  GraphicsKit gk = fresh_kit();
  set_stamp_solid(gk);
  stamp_block_rotated(gk, kLayer, kX, kY, make_block(8, 8, numbered), 32, 300);
  EXPECT_EQ(dest(gk, 7, 1), numbered(4, 2));
  // At 45 degrees and zoom 100 the corners of the box fall outside the block.
  gk = fresh_kit();
  set_stamp_solid(gk);
  stamp_block_rotated(gk, kLayer, kX, kY, make_block(4, 4, numbered), 32, 100);
  EXPECT_EQ(dest(gk, 0, 0), kSentinel);       // u = 512 - 362 - 362 < 0
  EXPECT_EQ(dest(gk, 2, 0), numbered(0, 0));  // u = v = 150
  EXPECT_EQ(dest(gk, 3, 0), kSentinel);       // v = 512 - 181 - 362 < 0
  EXPECT_EQ(dest(gk, 0, 2), numbered(0, 3));  // u = 150, v = 874
  EXPECT_EQ(dest(gk, 1, 1), numbered(0, 2));  // u = 150, v = 512
  EXPECT_EQ(dest(gk, 3, 3), numbered(3, 2));  // u = 874, v = 512
}

TEST(RotatedStamp, TransparentSkipsZerosAndOutsideIsSkippedInBothModes) {
  auto checker = [](int c, int r) { return (c + r) % 2 ? 0 : numbered(c, r); };
  for (bool solid : {false, true}) {
    SCOPED_TRACE(solid ? "solid" : "transparent");
    expect_mapping(
        4, 0, 100, solid, [](int i, int j) { return inside(4, i, j); }, checker);
    expect_mapping(
        4, 128, 100, solid, [](int i, int j) { return inside(4, 4 - i, 4 - j); }, checker);
  }
}

TEST(RotatedStamp, ClipBoxAndPageEdges) {
  GraphicsKit gk = fresh_kit();
  set_stamp_solid(gk);
  set_clip_box(gk, kX + 1, kY + 1, kX + 2, kY + 2);
  stamp_block_rotated(gk, kLayer, kX, kY, make_block(4, 4, numbered), 128, 100);
  for (int j = -1; j <= 4; ++j)
    for (int i = -1; i <= 4; ++i) {
      const bool clipped_in = i >= 1 && i <= 2 && j >= 1 && j <= 2;
      EXPECT_EQ(dest(gk, i, j), clipped_in ? numbered(4 - i, 4 - j) : kSentinel) << i << "," << j;
    }

  // Partly off the page, with a clip box wider than it: the page's pixels only.
  gk = fresh_kit();
  set_clip_box(gk, -100, -100, 1000, 1000);
  gk.layers[kLayer - 1].fill(0);
  stamp_block_rotated(gk, kLayer, 318, 198, make_block(4, 4, numbered), 0, 100);
  stamp_block_rotated(gk, kLayer, -2, -2, make_block(4, 4, numbered), 0, 100);
  EXPECT_EQ(gk.layers[kLayer][199 * kScreenWidth + 319], numbered(1, 1));
  EXPECT_EQ(gk.layers[kLayer][0], numbered(2, 2));
  for (uint8_t v : gk.layers[kLayer - 1]) ASSERT_EQ(v, 0);

  // The preview: a 144 x 144 block at (163, 13) clipped to the 100 x 100 preview area.
  gk = fresh_kit();
  set_stamp_solid(gk);
  set_clip_box(gk, 185, 35, 284, 134);
  stamp_block_rotated(gk, kLayer, 163, 13,
                      make_block(144, 144, [](int c, int r) { return (c + r) % 250 + 1; }), 0, 100);
  EXPECT_EQ(gk.layers[kLayer][35 * kScreenWidth + 185], (22 + 22) % 250 + 1);
  EXPECT_EQ(gk.layers[kLayer][34 * kScreenWidth + 185], kSentinel);
  EXPECT_EQ(gk.layers[kLayer][134 * kScreenWidth + 285], kSentinel);
}

TEST(RotatedStamp, ZoomOutsideItsDomainDrawsNothing) {
  GraphicsKit gk = fresh_kit();
  set_stamp_solid(gk);
  stamp_block_rotated(gk, kLayer, kX, kY, make_block(4, 4, numbered), 0, 0);
  stamp_block_rotated(gk, kLayer, kX, kY, make_block(4, 4, numbered), 0, -100);
  for (uint8_t v : gk.layers[kLayer]) ASSERT_EQ(v, kSentinel);
}
