// Colour matching with its cache: layer 13 read as 32,768 entries, one per colour with the
// lowest bit of each component dropped. The palette never changes after start-up, so the cache
// is never cleared.
#include "effects/colour.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kWorstDistance = 2000;  // beyond any distance of 6-bit components

int colour_key(int red, int green, int blue) {
  return red / 2 + 32 * (green / 2) + 1024 * (blue / 2);
}

uint8_t& cache_entry(Editor& ed, int key) {
  return ed.gk.layers[kColourCacheLayer][(key / kScreenWidth) * kScreenWidth + key % kScreenWidth];
}

int search_palette(const Palette& palette, int red, int green, int blue) {
  int best = 0, best_distance = kWorstDistance;
  for (int i = 0; i < 256; ++i) {
    const Rgb6& e = palette.entries[i];
    const int distance = std::abs(e.r - red) + std::abs(e.g - green) + std::abs(e.b - blue);
    if (distance < best_distance) {  // strictly smaller: the lowest index wins ties
      best = i;
      best_distance = distance;
    }
  }
  return best;
}

}  // namespace

int nearest_colour(Editor& ed, int red, int green, int blue) {
  red = std::clamp(red, 0, 63);
  green = std::clamp(green, 0, 63);
  blue = std::clamp(blue, 0, 63);
  uint8_t& entry = cache_entry(ed, colour_key(red, green, blue));
  if (entry != 0) return entry;
  const int found = search_palette(ed.palette, red, green, blue);
  entry = static_cast<uint8_t>(found);
  return found;
}
