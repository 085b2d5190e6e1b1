// Any pixels as a GIF picture of the export's own encoder: giflib must read back exactly the
// pixels, and its bytes must be those giflib's own encoder writes.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "../gif_reference.h"
#include "platform/gif_lzw.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  // The first two bytes give the width; the rest are the pixels, row after row.
  const int width = 1 + (data[0] | (data[1] << 8)) % 512;
  const size_t count = size - 2;
  const int height = static_cast<int>(count / width);
  if (height == 0) return 0;
  const std::vector<uint8_t> pixels(data + 2, data + 2 + static_cast<size_t>(width) * height);
  std::vector<uint8_t> own;
  append_gif_picture(own, pixels.data(), width, 0, 0, width, height);
  if (own != gif_reference::giflib_picture(pixels, width, height)) std::abort();
  std::vector<uint8_t> back;
  int w = 0, h = 0;
  if (!gif_reference::giflib_read_back(gif_reference::file_around(own, width, height), back, w,
                                       h) ||
      w != width || h != height || back != pixels)
    std::abort();
  return 0;
}
