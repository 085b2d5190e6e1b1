// An image of palette indices and the 8-bit palette it is shown with: what the exports write
// and the imports read, whatever the file format.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

struct Rgb8 {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb8&) const = default;
};
using Palette8 = std::array<Rgb8, 256>;

struct IndexedImage {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;  // width x height palette indices, row by row
};

// A 6-bit palette component as 8 bits, as the window shows it: (v << 2) | (v >> 4), so that 63
// becomes 255 and 1 becomes 4. Only the low six bits of `v` count.
constexpr uint8_t widened_component(int v) {
  return static_cast<uint8_t>(((v & 63) << 2) | ((v & 63) >> 4));
}
