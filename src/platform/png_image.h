// PNG files held in memory, for the sheets and frames the command line exports and imports:
// indexed images written with a palette whose colour 0 is transparent, and any PNG read back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/indexed_image.h"

// An 8-bit indexed PNG (colour type 3) of `image` with the 256 colours of `palette` and index 0
// transparent (a tRNS chunk of one entry, alpha 0). False only when libpng fails.
bool encode_indexed_png(const IndexedImage& image, const Palette8& palette,
                        std::vector<uint8_t>& out);

struct PngPicture {
  int width = 0, height = 0;
  bool indexed = false;          // colour type 3: `indices` over `palette` and `alpha`
  std::vector<Rgb8> palette;     // the PLTE entries (indexed pictures)
  std::vector<uint8_t> alpha;    // one a PLTE entry: its tRNS alpha, 255 where there is none
  std::vector<uint8_t> indices;  // one a pixel, row by row (indexed pictures, any bit depth)
  std::vector<uint8_t> rgba;     // four bytes a pixel, row by row (the other colour types):
                                 // grey spread to red, green and blue, 16-bit samples cut to
                                 // their high byte, alpha 255 where the file has none
};

// Reads a PNG of any colour type, depth and interlacing. False, with the reason in `error`,
// for a damaged file or one of more than `max_pixels` pixels.
bool decode_png(const std::vector<uint8_t>& bytes, size_t max_pixels, PngPicture& picture,
                std::string& error);
