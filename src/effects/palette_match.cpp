#include "effects/palette_match.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

DrawingColourMatch::DrawingColourMatch(const Palette& palette)
    : palette_(palette), answers_(64 * 64 * 64, 0) {}

int DrawingColourMatch::nearest(int red, int green, int blue) {
  red = std::clamp(red, 0, 63);
  green = std::clamp(green, 0, 63);
  blue = std::clamp(blue, 0, 63);
  // No answer is 0, so 0 marks a colour not searched yet.
  uint8_t& answer = answers_[red + 64 * green + 4096 * blue];
  if (answer != 0) return answer;
  int best = 1, best_distance = INT_MAX;  // a palette file may hold components beyond 0..63
  for (int i = 1; i < 256; ++i) {
    const Rgb6& e = palette_.entries[i];
    const int distance = std::abs(e.r - red) + std::abs(e.g - green) + std::abs(e.b - blue);
    if (distance < best_distance) {  // strictly smaller: the lowest index wins ties
      best = i;
      best_distance = distance;
    }
  }
  answer = static_cast<uint8_t>(best);
  return best;
}
