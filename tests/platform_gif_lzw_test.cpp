// The GIF pictures of the export's own encoder against giflib's: the same bytes as giflib's
// encoder writes for the same pixels, and the same pixels read back by giflib's decoder, on
// pictures from one pixel to ones that fill the code table many times over.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "gif_reference.h"
#include "platform/gif_lzw.h"

namespace {

struct Picture {
  int width, height;
  std::vector<uint8_t> pixels;
};

// `colours` distinct values in runs of about `run` pixels.
Picture random_picture(std::mt19937& rng, int width, int height, int colours, int run) {
  Picture p{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height)};
  uint8_t value = 0;
  for (uint8_t& v : p.pixels) {
    if (rng() % run == 0) value = static_cast<uint8_t>(rng() % colours);
    v = value;
  }
  return p;
}

std::vector<uint8_t> own_picture(const Picture& p) {
  std::vector<uint8_t> out;
  append_gif_picture(out, p.pixels.data(), p.width, 0, 0, p.width, p.height);
  return out;
}

}  // namespace

TEST(PlatformGifLzw, TheBytesOfGiflibAndItsReadingBack) {
  struct Case {
    int width, height, colours, run;
  };
  const Case cases[] = {
      {1, 1, 1, 1},        // the one clear pixel of an empty frame
      {1, 1, 256, 1},      //
      {2, 1, 256, 1},      //
      {100, 100, 1, 1},    // one colour: runs that grow to the longest codes
      {100, 100, 2, 1},    // noise of two colours
      {100, 100, 256, 1},  // noise of every colour: the table fills and is cleared again and again
      {100, 100, 16, 7},   // runs, as painted frames have
      {320, 200, 256, 3},  //
      {700, 4, 256, 1},    // rows longer than a sub-block, few of them
      {3, 600, 50, 2},     //
  };
  std::mt19937 rng(4095);
  for (const Case& c : cases)
    for (int round = 0; round < 5; ++round) {
      const Picture p = random_picture(rng, c.width, c.height, c.colours, c.run);
      const std::vector<uint8_t> own = own_picture(p);
      ASSERT_EQ(own, gif_reference::giflib_picture(p.pixels, p.width, p.height))
          << c.width << "x" << c.height << ", " << c.colours << " colours, round " << round;
      std::vector<uint8_t> back;
      int w = 0, h = 0;
      ASSERT_TRUE(gif_reference::giflib_read_back(
          gif_reference::file_around(own, p.width, p.height), back, w, h));
      EXPECT_EQ(w, p.width);
      EXPECT_EQ(h, p.height);
      EXPECT_EQ(back, p.pixels) << c.width << "x" << c.height << ", round " << round;
    }
}

// A part of a larger canvas: the descriptor names its place, the rows come from its stride.
TEST(PlatformGifLzw, APartOfTheCanvas) {
  std::mt19937 rng(7);
  const Picture canvas = random_picture(rng, 100, 100, 256, 2);
  const int left = 13, top = 40, width = 61, height = 9;
  std::vector<uint8_t> part;
  for (int y = top; y < top + height; ++y)
    for (int x = left; x < left + width; ++x) part.push_back(canvas.pixels[y * 100 + x]);
  std::vector<uint8_t> out;
  append_gif_picture(out, canvas.pixels.data() + top * 100 + left, 100, left, top, width, height);
  std::vector<uint8_t> expected = gif_reference::giflib_picture(part, width, height);
  ASSERT_GT(expected.size(), 10u);
  // Only the place in the descriptor differs from the same picture at (0, 0).
  expected[1] = left;
  expected[3] = top;
  EXPECT_EQ(out, expected);
}
