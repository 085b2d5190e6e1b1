// Reading back the images the program writes, with the libraries themselves and nothing of the
// program's: PNG files through libpng (palette, transparency, pixels as stored) and GIF files
// through giflib (frames, delays, disposal, transparency, loop count).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PngRead {
  bool ok = false;
  int width = 0, height = 0, bit_depth = 0, colour_type = 0;
  std::vector<uint8_t> palette;       // r, g, b of each PLTE entry
  std::vector<uint8_t> transparency;  // the tRNS alpha of each entry that has one
  std::vector<uint8_t> pixels;        // the stored samples, row by row (one byte a sample)
};
PngRead read_png_file(const std::string& path);

// A PNG of any kind, for the readers' tests: `rows` holds the packed rows as PNG stores them;
// `plte` three bytes an entry (pixels may hold indices past it), `trns` the tRNS bytes (alphas of a
// palette, or a 16-bit sample per channel of the colour that is transparent).
struct PngToWrite {
  int width = 0, height = 0, colour_type = 0, bit_depth = 8;
  bool interlaced = false;
  std::vector<uint8_t> plte, trns, rows;
};
bool write_png_file(const std::string& path, const PngToWrite& png);

// An 8-bit RGBA PNG of width x height from `rgba` (four bytes a pixel).
bool write_rgba_png(const std::string& path, int width, int height,
                    const std::vector<uint8_t>& rgba);
// An 8-bit indexed PNG with the given palette (three bytes an entry) and no tRNS.
bool write_indexed_png(const std::string& path, int width, int height,
                       const std::vector<uint8_t>& palette, const std::vector<uint8_t>& pixels);

struct GifFrameRead {
  int delay = 0;                // hundredths of a second
  int disposal = 0;             // the graphics control's disposal mode
  int transparent = -1;         // the transparent index, -1 for none
  int left = 0, top = 0;        // where the frame's own rectangle lies
  int width = 0, height = 0;    // the canvas
  std::vector<uint8_t> pixels;  // the canvas as shown with this frame, row by row
};
struct GifRead {
  bool ok = false;
  int width = 0, height = 0;
  std::vector<uint8_t> palette;  // the global colour map: r, g, b of each entry
  int loop_count = -1;           // from the NETSCAPE2.0 block, -1 without one
  std::vector<GifFrameRead> frames;
};
GifRead read_gif_file(const std::string& path);

void put_file(const std::string& path, const std::vector<uint8_t>& bytes);
void put_file(const std::string& path, const std::string& text);
