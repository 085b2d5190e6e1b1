// Colours of pictures made elsewhere matched to the enemy's palette. Only the drawing colours
// 1..255 are candidates: colour 0 is the empty pixel, which only transparency gives.
#pragma once

#include <cstdint>
#include <vector>

#include "core/editor.h"

class DrawingColourMatch {
 public:
  explicit DrawingColourMatch(const Palette& palette);
  // The index 1..255 nearest to (red, green, blue), 6-bit components 0..63, by the sum of the
  // three absolute differences; the lowest index wins ties. Each colour is searched once.
  int nearest(int red, int green, int blue);

 private:
  Palette palette_;
  std::vector<uint8_t> answers_;  // by red + 64 green + 4096 blue; 0 until searched
};
