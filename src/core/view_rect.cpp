// The view rectangle: each corner rounded on its own and kept inside its cell.
#include "core/view_rect.h"

#include <algorithm>

int rounded_zoom(const Editor& ed) { return std::clamp(ed.st.zoom, 1, 8); }

int view_size(const Editor& ed) { return 100 / rounded_zoom(ed); }

ViewRect view_rect_at(const Editor& ed, int corner_x, int corner_y) {
  const float s = static_cast<float>(view_size(ed));
  const float left = static_cast<float>(corner_x) + ed.st.scroll_x;
  const float top = static_cast<float>(corner_y) + ed.st.scroll_y;
  // Each corner is rounded on its own: a scroll of x.5 may show S + 1 columns.
  int x1 = round_even(left), y1 = round_even(top);
  int x2 = round_even(left + s - 1.0f), y2 = round_even(top + s - 1.0f);
  // Never reach into a neighbouring cell, whatever the scroll values hold.
  x1 = std::clamp(x1, corner_x, corner_x + 99);
  x2 = std::clamp(x2, x1, corner_x + 99);
  y1 = std::clamp(y1, corner_y, corner_y + 99);
  y2 = std::clamp(y2, y1, corner_y + 99);
  return {x1, y1, x2, y2};
}
