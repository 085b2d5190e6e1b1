// Where a point of the screen falls on the shown frame.
#include "core/canvas_position.h"

#include <algorithm>

namespace {

int zoom_divisor(const Editor& ed) { return std::max(1, ed.st.zoom); }

}  // namespace

// Whole-pixel rule: the quotient is whole, the scroll value may carry a fraction, and the sum
// is rounded where it becomes a frame coordinate.
int canvas_x(const Editor& ed, int screen_x) {
  return round_even(ed.st.scroll_x + static_cast<float>((screen_x - 1) / zoom_divisor(ed)));
}

int canvas_y(const Editor& ed, int screen_y) {
  return round_even(ed.st.scroll_y + static_cast<float>((screen_y - 1) / zoom_divisor(ed)));
}

PointF canvas_point(const Editor& ed, int screen_x, int screen_y) {
  const float z = static_cast<float>(zoom_divisor(ed));
  return {static_cast<float>(screen_x - 1) / z + ed.st.scroll_x,
          static_cast<float>(screen_y - 1) / z + ed.st.scroll_y};
}
