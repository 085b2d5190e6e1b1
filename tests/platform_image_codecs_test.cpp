// PNG and GIF in memory: what is written reads back with the libraries alone, PNGs of every
// colour type read as indices or RGBA, and damaged files are refused with a reason.
#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>

#include "image_support.h"
#include "platform/file_identity.h"
#include "platform/gif_image.h"
#include "platform/png_image.h"
#include "support.h"

namespace {

// Entry i is (i, 255 - i, 7i mod 256), so entry 77 is (77, 178, 27). Red alone tells the entries
// apart, and so does blue: 7 is odd, so 7i mod 256 takes each value once. A shifted or reordered
// palette therefore shows in one channel.
Palette8 test_palette() {
  Palette8 p;
  for (int i = 0; i < 256; ++i) p[i] = {uint8_t(i), uint8_t(255 - i), uint8_t((i * 7) % 256)};
  return p;
}

// Pixel i holds (31i + salt) mod 256: with salt 3 the indices run 3, 34, 65 and so on. As 31 is
// odd, 256 pixels in a row hold every index once, and images of different salts differ at the same
// place.
IndexedImage test_image(int w, int h, int salt) {
  IndexedImage image{w, h, std::vector<uint8_t>(size_t(w) * h)};
  for (int i = 0; i < w * h; ++i) image.pixels[i] = uint8_t((i * 31 + salt) % 256);
  return image;
}

std::vector<uint8_t> encoded(const IndexedImage& image, const Palette8& palette) {
  std::vector<uint8_t> bytes;
  // EXPECT and not ASSERT, which can only stand in a function returning void. After a failure the
  // bytes, whatever they hold, still go to the caller.
  EXPECT_TRUE(encode_indexed_png(image, palette, bytes));
  return bytes;
}

}  // namespace

// Reads the file through read_png_file and not decode_png, so a mistake shared by the encoder and
// the decoder can't cancel out. The 9100 pixels use every index many times.
TEST(PlatformPng, IndexedImagesReadBackWithTheirPaletteAndTransparentZero) {
  ScratchDir dir(false);
  const Palette8 palette = test_palette();
  const IndexedImage image = test_image(130, 70, 3);
  put_file("i.png", encoded(image, palette));
  const PngRead png = read_png_file("i.png");
  ASSERT_TRUE(png.ok);
  EXPECT_EQ(png.colour_type, PNG_COLOR_TYPE_PALETTE);
  EXPECT_EQ(png.bit_depth, 8);
  EXPECT_EQ(png.width, 130);
  EXPECT_EQ(png.height, 70);
  // Must stop the test on a wrong size: the loop below reads up to byte 3 * 255 + 2 = 767.
  ASSERT_EQ(png.palette.size(), 3u * 256);
  for (int i = 0; i < 256; ++i) {
    EXPECT_EQ(png.palette[3 * i], palette[i].r);
    EXPECT_EQ(png.palette[3 * i + 1], palette[i].g);
    EXPECT_EQ(png.palette[3 * i + 2], palette[i].b);
  }
  // PNG lets the transparency list be shorter than the palette and takes the entries past its end
  // as opaque, so one byte is enough for indices 1 to 255 to stay solid.
  EXPECT_EQ(png.transparency, std::vector<uint8_t>{0});  // index 0 alone, fully transparent
  EXPECT_EQ(png.pixels, image.pixels);
}

TEST(PlatformPng, DecodesIndexedPicturesAsTheirIndices) {
  const Palette8 palette = test_palette();
  const IndexedImage image = test_image(9, 4, 200);
  PngPicture picture;
  std::string error;
  ASSERT_TRUE(decode_png(encoded(image, palette), 1000, picture, error)) << error;
  EXPECT_TRUE(picture.indexed);
  EXPECT_EQ(picture.width, 9);
  EXPECT_EQ(picture.height, 4);
  EXPECT_EQ(picture.indices, image.pixels);
  ASSERT_EQ(picture.palette.size(), 256u);
  EXPECT_EQ(picture.palette[77], palette[77]);
  // The file stores a single transparency byte, but alpha is read up to 255 here: decode_png fills
  // in the opaque entries.
  EXPECT_EQ(picture.alpha[0], 0);
  EXPECT_EQ(picture.alpha[1], 255);
  EXPECT_EQ(picture.alpha[255], 255);
}

TEST(PlatformPng, DecodesEveryOtherKindAsRgba) {
  ScratchDir dir(false);
  // Two pixels each; the expected RGBA follows from the PNG sample layouts.
  const struct {
    const char* why;
    // The initialisers go width, height, colour type, bit depth, interlaced, palette,
    // transparency, rows. Rows are in the PNG's own packing: 16-bit samples have the high byte
    // first, and 0xD0 at two bits a sample is 11 01 00 00. A transparent RGB colour is three
    // 16-bit values, hence 0, 10, 0, 20, 0, 30.
    PngToWrite png;
    // Four bytes a pixel; alpha is 255 where the file has none. In the 16-bit case 0x12FF must
    // give 0x12, the high byte cut off, where rounding to the nearest would give 0x13. A pixel
    // matching the transparent colour keeps its colour and only its alpha becomes 0.
    std::vector<uint8_t> rgba;
  } cases[] = {
      {"RGBA 8",
       {2, 1, PNG_COLOR_TYPE_RGBA, 8, false, {}, {}, {1, 2, 3, 4, 250, 251, 252, 253}},
       {1, 2, 3, 4, 250, 251, 252, 253}},
      {"RGB 8",
       {2, 1, PNG_COLOR_TYPE_RGB, 8, false, {}, {}, {10, 20, 30, 40, 50, 60}},
       {10, 20, 30, 255, 40, 50, 60, 255}},
      {"RGB 16: the high byte",
       {2,
        1,
        PNG_COLOR_TYPE_RGB,
        16,
        false,
        {},
        {},
        {0x12, 0xFF, 0x34, 0x00, 0x56, 0x80, 0xAB, 0x01, 0xCD, 0x02, 0xEF, 0x03}},
       {0x12, 0x34, 0x56, 255, 0xAB, 0xCD, 0xEF, 255}},
      {"grey 8",
       {2, 1, PNG_COLOR_TYPE_GRAY, 8, false, {}, {}, {0, 200}},
       {0, 0, 0, 255, 200, 200, 200, 255}},
      {"grey and alpha 8",
       {2, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, {}, {}, {7, 0, 9, 127}},
       {7, 7, 7, 0, 9, 9, 9, 127}},
      // Two bits a sample: 3 is white (255), 1 is 85; the six bits after them are padding.
      {"grey 2",
       {2, 1, PNG_COLOR_TYPE_GRAY, 2, false, {}, {}, {0xD0}},
       {255, 255, 255, 255, 85, 85, 85, 255}},
      {"RGB 8 with a transparent colour",
       {2, 1, PNG_COLOR_TYPE_RGB, 8, false, {}, {0, 10, 0, 20, 0, 30}, {10, 20, 30, 40, 50, 60}},
       {10, 20, 30, 0, 40, 50, 60, 255}},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(write_png_file("k.png", c.png)) << c.why;
    PngPicture picture;
    std::string error;
    ASSERT_TRUE(decode_png(file_bytes("k.png"), 100, picture, error)) << c.why << ": " << error;
    EXPECT_FALSE(picture.indexed) << c.why;
    EXPECT_EQ(picture.rgba, c.rgba) << c.why;
  }
}

TEST(PlatformPng, LowDepthAndInterlacedPalettesReadAsWholeIndices) {
  ScratchDir dir(false);
  // Four bits an index, two to a byte: 0x3A is indices 3 and 10.
  PngToWrite four{
      2, 1, PNG_COLOR_TYPE_PALETTE, 4, false, std::vector<uint8_t>(3 * 16, 9), {0, 128}, {0x3A}};
  ASSERT_TRUE(write_png_file("four.png", four));
  PngPicture picture;
  std::string error;
  ASSERT_TRUE(decode_png(file_bytes("four.png"), 100, picture, error)) << error;
  EXPECT_EQ(picture.indices, (std::vector<uint8_t>{3, 10}));
  EXPECT_EQ(picture.palette.size(), 16u);
  // Two transparency bytes for 16 colours: the list is filled up with 255 to the palette's size.
  EXPECT_EQ(picture.alpha, (std::vector<uint8_t>{0, 128, 255, 255, 255, 255, 255, 255, 255, 255,
                                                 255, 255, 255, 255, 255, 255}));

  // Neither 13 nor 11 is a multiple of 8, the side of the interlacing pattern, so the pattern is
  // cut off at the right and bottom edges.
  PngToWrite laced{13, 11, PNG_COLOR_TYPE_PALETTE, 8, true, std::vector<uint8_t>(3 * 256, 1),
                   {}, {}};
  laced.rows = test_image(13, 11, 5).pixels;
  ASSERT_TRUE(write_png_file("laced.png", laced));
  // The picture still holds the two indices of four.png; decoding has to replace them, not add to
  // them.
  ASSERT_TRUE(decode_png(file_bytes("laced.png"), 1000, picture, error)) << error;
  EXPECT_EQ(picture.indices, laced.rows);
}

TEST(PlatformPng, DamagedAndOversizedFilesAreRefused) {
  const std::vector<uint8_t> good = encoded(test_image(20, 20, 1), test_palette());
  const struct {
    const char* why;
    std::vector<uint8_t> bytes;
    // The limit counts width times height. The good image has 20 * 20 = 400 pixels, so 399 refuses
    // it, and the check after the loop shows that exactly 400 is let through.
    size_t max_pixels;
  } cases[] = {
      {"empty", {}, 1000},
      {"not a PNG", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}, 1000},
      {"cut short", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2), 1000},
      {"one pixel too many", good, 399},
  };
  for (const auto& c : cases) {
    PngPicture picture;
    std::string error;
    EXPECT_FALSE(decode_png(c.bytes, c.max_pixels, picture, error)) << c.why;
    EXPECT_FALSE(error.empty()) << c.why;
    // A refusal leaves no partial picture behind, in either form.
    EXPECT_TRUE(picture.indices.empty() && picture.rgba.empty()) << c.why;
  }
  PngPicture picture;
  std::string error;
  EXPECT_TRUE(decode_png(good, 400, picture, error)) << error;
  std::vector<uint8_t> damaged = good;
  damaged[damaged.size() / 2] ^= 0xFF;  // inside the compressed data: a CRC or zlib failure
  EXPECT_FALSE(decode_png(damaged, 1000, picture, error));
}

TEST(PlatformGif, FramesDelaysPaletteAndLoopReadBackWithGiflib) {
  ScratchDir dir(false);
  const Palette8 palette = test_palette();
  const std::vector<GifFrame> frames = {
      {test_image(7, 5, 0), 7}, {test_image(7, 5, 99), 143}, {test_image(7, 5, 3), 1}};
  std::vector<uint8_t> bytes;
  std::string error;
  ASSERT_TRUE(encode_gif(frames, palette, bytes, error)) << error;
  put_file("a.gif", bytes);
  const GifRead gif = read_gif_file("a.gif");
  ASSERT_TRUE(gif.ok);
  EXPECT_EQ(gif.width, 7);
  EXPECT_EQ(gif.height, 5);
  EXPECT_EQ(gif.loop_count, 0);  // for ever
  ASSERT_EQ(gif.palette.size(), 3u * 256);
  // Blue alone is enough here, since no two entries of test_palette share it.
  for (int i = 0; i < 256; ++i) EXPECT_EQ(gif.palette[3 * i + 2], palette[i].b);
  ASSERT_EQ(gif.frames.size(), 3u);
  for (size_t f = 0; f < 3; ++f) {
    EXPECT_EQ(gif.frames[f].delay, frames[f].delay);
    // Index 0 is transparent, so without this clearing the pixels of the frame before would show
    // through the next one's holes.
    EXPECT_EQ(gif.frames[f].disposal, 2);  // restore to the background
    EXPECT_EQ(gif.frames[f].transparent, 0);
    EXPECT_EQ(gif.frames[f].width, 7);
    EXPECT_EQ(gif.frames[f].pixels, frames[f].image.pixels);
  }
  EXPECT_FALSE(encode_gif({}, palette, bytes, error));
  // Both frames have 35 pixels, so only comparing width and height, not the pixel count, finds the
  // mismatch.
  EXPECT_FALSE(
      encode_gif({{test_image(7, 5, 0), 1}, {test_image(5, 7, 0), 1}}, palette, bytes, error));
}

// Frames compressed on several threads at once make the file one thread makes, and every
// frame reads back whole: empty, painted only in two far corners, a small patch, and noise
// enough to fill the code table (so the encoder restarts it inside the frame).
TEST(PlatformGif, AnimationsOfManyFramesAreTheSameOnAnyNumberOfThreads) {
  ScratchDir dir(false);
  constexpr int kW = 120, kH = 90;
  std::vector<GifFrame> frames;
  for (int f = 0; f < 25; ++f) {
    IndexedImage image{kW, kH, std::vector<uint8_t>(kW * kH, 0)};
    // Odd here, so the corners never get the transparent index 0.
    if (f % 4 == 1) {
      image.pixels.front() = image.pixels.back() = uint8_t(f);
    } else if (f % 4 == 2) {
      // A patch 7 across and 5 down with its corner at (2f, f). The last, f = 22, ends at (50,
      // 26), well inside the frame, and its values x + y are never 0.
      for (int y = f; y < f + 5; ++y)
        for (int x = 2 * f; x < 2 * f + 7; ++x) image.pixels[y * kW + x] = uint8_t(x + y);
    } else if (f % 4 == 3) {
      // Seeded by the frame number, so each run makes the same noise. The top byte is taken
      // because the low bits of such a generator repeat quickly. The 10800 pixels far exceed the
      // 4096 codes a GIF table can hold.
      uint32_t seed = f;
      for (uint8_t& p : image.pixels) p = uint8_t((seed = seed * 1103515245 + 12345) >> 24);
    }
    // Delays 1 to 25 differ from frame to frame, so even two empty frames in the wrong order are
    // noticed.
    frames.push_back({image, f + 1});
  }
  const Palette8 palette = test_palette();
  std::vector<uint8_t> one, three, eight;
  std::string error;
  ASSERT_TRUE(encode_gif(frames, palette, one, error, 1)) << error;
  // 25 frames divide evenly among neither 3 nor 8 threads: one is left over each time.
  ASSERT_TRUE(encode_gif(frames, palette, three, error, 3)) << error;
  ASSERT_TRUE(encode_gif(frames, palette, eight, error, 8)) << error;
  EXPECT_EQ(three, one);
  EXPECT_EQ(eight, one);
  // The three files are already known to be equal byte for byte, so reading one back covers them
  // all.
  put_file("many.gif", eight);
  const GifRead gif = read_gif_file("many.gif");
  ASSERT_TRUE(gif.ok);
  ASSERT_EQ(gif.frames.size(), frames.size());
  for (size_t f = 0; f < frames.size(); ++f) {
    EXPECT_EQ(gif.frames[f].pixels, frames[f].image.pixels) << f;
    EXPECT_EQ(gif.frames[f].delay, frames[f].delay) << f;
  }
}

TEST(PlatformFileIdentity, NamesOfOneFile) {
  ScratchDir dir(false);
  std::filesystem::create_directory("sub");
  // The same contents in both, so a comparison of size or bytes would wrongly call a.png and b.png
  // one file.
  put_file("a.png", std::string("x"));
  put_file("b.png", std::string("x"));
  // A second name for the same file that no tidying of the path can reveal; the file system has to
  // be asked.
  std::filesystem::create_hard_link("a.png", "sub/link.png");
  const struct {
    const char* a;
    const char* b;
    bool same;
  } cases[] = {
      {"a.png", "a.png", true},
      {"a.png", "./a.png", true},
      {"a.png", "sub/../a.png", true},
      {"a.png", "sub\\..\\a.png", true},  // the editor's way of naming it
      {"a.png", "A.PNG", true},           // found whatever the case, as the editor finds names
      {"a.png", "sub/link.png", true},
      {"a.png", "b.png", false},
      {"new.png", "./new.png", true},  // neither exists: the same place
      {"new.png", "sub/new.png", false},
      {"a.png", "sub/a.png", false},
  };
  for (const auto& c : cases) EXPECT_EQ(names_same_file(c.a, c.b), c.same) << c.a << " " << c.b;
}
