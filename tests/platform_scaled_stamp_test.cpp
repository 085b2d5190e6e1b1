// The scaled stamp against its first, pixel-by-pixel form on random blocks, sizes, places,
// clip boxes and stamp modes, and the transparent page copy against its rule on random pages:
// every pixel of the page must come out the same.
#include <gtest/gtest.h>

#include <random>

#include "platform/graphics.h"
#include "scaled_stamp_reference.h"

namespace {

SpriteBuffer random_block(std::mt19937& rng, int w, int h, size_t missing_bytes) {
  SpriteBuffer b(4 + static_cast<size_t>(w) * h - missing_bytes);
  b.bytes[0] = static_cast<uint8_t>((w * 8) & 0xFF);
  b.bytes[1] = static_cast<uint8_t>((w * 8) >> 8);
  b.bytes[2] = static_cast<uint8_t>(h & 0xFF);
  b.bytes[3] = static_cast<uint8_t>(h >> 8);
  // A third of the pixels 0, so the transparent mode has holes to keep.
  std::uniform_int_distribution<int> value(-127, 255);
  for (size_t i = 4; i < b.bytes.size(); ++i)
    b.bytes[i] = static_cast<uint8_t>(std::max(0, value(rng)));
  return b;
}

TEST(PlatformGraphicsScaled, EveryPixelAsThePixelByPixelMapping) {
  std::mt19937 rng(20260425);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  GraphicsKit fast, reference;
  ASSERT_EQ(init_services(fast, 14), 0);
  ASSERT_EQ(init_services(reference, 14), 0);
  for (int round = 0; round < 3000; ++round) {
    const int w = pick(1, 120), h = pick(1, 120);
    // Sometimes a buffer shorter than its header says, whose missing rows are never read.
    const size_t missing = pick(0, 4) == 0 ? static_cast<size_t>(pick(0, w * h - 1)) : 0;
    const SpriteBuffer block = random_block(rng, w, h, missing);
    // Mostly sizes near the view's, a third of them unzoomed (each row laid straight from its
    // source row); sometimes far smaller or larger ones, whose steps round to 0 or whose 16-bit
    // accumulators wrap.
    const bool odd_size = pick(0, 5) == 0;
    const int new_w = odd_size ? pick(1, 3000) : pick(0, 2) == 0 ? w : pick(1, 330);
    const int new_h = odd_size ? pick(1, 3000) : pick(1, 210);
    const int x = pick(-150, 330), y = pick(-150, 210);
    const int mode = pick(0, 1);
    const int left = pick(-20, 200), top = pick(-20, 150);
    const int right = left + pick(-5, 400), bottom = top + pick(-5, 300);
    for (GraphicsKit* gk : {&fast, &reference}) {
      gk->layers[1].fill(7);
      set_clip_box(*gk, left, top, right, bottom);
      if (mode == 0)
        set_stamp_transparent(*gk);
      else
        set_stamp_solid(*gk);
    }
    stamp_block_scaled(fast, 1, x, y, block, new_w, new_h);
    reference_stamp_block_scaled(reference, 1, x, y, block, new_w, new_h);
    ASSERT_EQ(fast.layers[1], reference.layers[1])
        << "round " << round << ": " << w << "x" << h << " to " << new_w << "x" << new_h << " at "
        << x << "," << y << " clip " << left << "," << top << "-" << right << "," << bottom
        << (mode ? " solid" : " transparent");
  }
}

// Whichever loop the processor gets, a 0 keeps the pixel below and anything else replaces it.
TEST(PlatformGraphicsLayers, TransparentCopyAsThePixelRule) {
  std::mt19937 rng(64000);
  GraphicsKit gk;
  ASSERT_EQ(init_services(gk, 14), 0);
  for (int round = 0; round < 20; ++round) {
    // From a page of few holes to one of few pixels.
    const unsigned holes = 1 + round % 10;
    for (uint8_t& v : gk.layers[3]) v = rng() % 10 < holes ? 0 : static_cast<uint8_t>(rng());
    for (uint8_t& v : gk.layers[4]) v = static_cast<uint8_t>(rng());
    Layer expected = gk.layers[4];
    for (int i = 0; i < kLayerBytes; ++i)
      if (gk.layers[3][i] != 0) expected[i] = gk.layers[3][i];
    copy_layer_transparent(gk, 3, 4);
    ASSERT_EQ(gk.layers[4], expected) << "round " << round;
  }
}

}  // namespace
