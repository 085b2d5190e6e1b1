// Frame image files: the header and length written, and every damaged form refused on reading.
#include <gtest/gtest.h>

#include "files/frame_image.h"

namespace {

// Header (mark, two ignored words, length) followed by a block header and `pixels` bytes.
std::vector<uint8_t> image(unsigned length, unsigned width_field, unsigned height, size_t pixels) {
  std::vector<uint8_t> file = {0xFD,
                               0x12,
                               0x34,
                               0x56,
                               0x78,
                               uint8_t(length),
                               uint8_t(length >> 8),
                               uint8_t(width_field),
                               uint8_t(width_field >> 8),
                               uint8_t(height),
                               uint8_t(height >> 8)};
  for (size_t i = 0; i < pixels; ++i) file.push_back(uint8_t(i + 1));
  return file;
}

}  // namespace

TEST(FilesFrameImage, WritesHeaderAndTheBlocksOwnBytes) {
  SpriteBuffer block(64004);  // a large buffer: only width * height + 4 bytes are written
  block.bytes[0] = 16, block.bytes[2] = 3;  // 2 x 3
  for (int i = 0; i < 6; ++i) block.bytes[4 + i] = uint8_t(10 + i);
  block.bytes[10] = 0xEE;  // beyond the block
  const std::vector<uint8_t> expected = {0xFD, 0, 0,  0,  0,  10, 0,  16, 0,
                                         3,    0, 10, 11, 12, 13, 14, 15};
  EXPECT_EQ(frame_image_bytes(block), expected);
}

TEST(FilesFrameImage, ReadsTheLengthFieldsBytes) {
  // The address words are ignored; bytes after the length are not part of the image.
  std::vector<uint8_t> file = image(10, 24, 2, 6);
  file.push_back(0xAA);
  const FrameImageRead read = read_frame_image(file, 64004);
  ASSERT_TRUE(read.ok) << read.error;
  const std::vector<uint8_t> block = {24, 0, 2, 0, 1, 2, 3, 4, 5, 6};
  EXPECT_EQ(read.block, block);
}

TEST(FilesFrameImage, DamagedImagesAreRefused) {
  struct Case {
    const char* why;
    std::vector<uint8_t> file;
    size_t capacity;
  };
  std::vector<uint8_t> huge = image(65535, 800, 81, 65531);
  const Case cases[] = {
      {"empty", {}, 64004},
      {"shorter than the header", {0xFD, 0, 0, 0, 0, 5}, 64004},
      {"shorter than the length", image(10, 24, 2, 5), 64004},
      {"length beyond the buffer", huge, 64004},
      {"length beyond a small buffer", image(10, 24, 2, 6), 9},
      {"length too small for a block", image(3, 0, 0, 0), 64004},
      {"width not whole", image(10, 20, 2, 6), 64004},
      {"block larger than its length", image(10, 24, 3, 9), 64004},
      {"height larger than its length", image(10, 8, 60000, 6), 64004},
  };
  for (const Case& c : cases) {
    const FrameImageRead read = read_frame_image(c.file, c.capacity);
    EXPECT_FALSE(read.ok) << c.why;
    EXPECT_TRUE(read.block.empty()) << c.why;
  }
}
