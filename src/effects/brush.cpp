// The brush dab. Hard dabs write the colour inside a disc; soft dabs write it inside a third of
// their radius and blend it into the picture beyond, falling off to nothing at the radius.
#include "effects/brush.h"

#include <algorithm>
#include <cmath>

#include "core/cells.h"
#include "core/draw_mode.h"
#include "core/view.h"
#include "effects/colour.h"

namespace {

constexpr int kFrameSide = 100;
constexpr int kDabReach = 6;  // the dab covers a 13 x 13 square around its centre
constexpr int kLargestHardSize = 4;

// Weight of the brush colour at distance d from the centre of a soft dab of radius r: full
// inside r / 3, then a straight fall to 0 at r.
float soft_weight(float d, float r) {
  if (d <= r / 3) return 1;
  return std::max(0.0f, 3 * (r - d) / (2 * r));
}

int blend_channel(int brush, int picture, float w) {
  return round_even(static_cast<float>(brush) * w + static_cast<float>(picture) * (1 - w));
}

void blend_pixel(Editor& ed, int x, int y, int colour, float w) {
  const Rgb6& c = ed.palette.entries[colour];
  const Rgb6& p = ed.palette.entries[located_pixel(ed, x, y)];
  const int match = nearest_colour(ed, blend_channel(c.r, p.r, w), blend_channel(c.g, p.g, w),
                                   blend_channel(c.b, p.b, w));
  set_frame_pixel(ed, static_cast<float>(x), static_cast<float>(y), static_cast<float>(match));
}

}  // namespace

void set_frame_pixel(Editor& ed, float x, float y, float colour) {
  set_pixel(ed.gk, ed.st.cell_layer, round_even(x) + ed.st.cell_x, round_even(y) + ed.st.cell_y,
            round_even(colour));
}

namespace {

// One dab, without showing it.
void dab(Editor& ed, int x, int y, int colour, int size) {
  colour = std::clamp(colour, 0, 255);
  const float hard_limit = static_cast<float>((size + 1) * (size + 1)) / 4;
  const float radius = static_cast<float>(size - 3);
  // A pixel s across and t down lies at least |s| and |t| from the centre (the square root
  // of s * s is |s| exactly), so none beyond the hard limit or the soft radius is painted.
  const float limit = size <= kLargestHardSize ? hard_limit : radius;
  const int reach = std::clamp(static_cast<int>(limit), 0, kDabReach);
  for (int s = -reach; s <= reach; ++s) {
    for (int t = -reach; t <= reach; ++t) {
      const int px = x + s, py = y + t;
      if (px < 0 || py < 0 || px >= kFrameSide || py >= kFrameSide) continue;
      // The draw mode is asked only of pixels the dab reaches: most of the square lies
      // outside a small dab, and asking reads the frame.
      const float d = std::sqrt(static_cast<float>(s * s + t * t));
      const float fx = static_cast<float>(px), fy = static_cast<float>(py);
      if (size <= kLargestHardSize) {
        if (d <= hard_limit && draw_mode_admits(ed, px, py))
          set_frame_pixel(ed, fx, fy, static_cast<float>(colour));
        continue;
      }
      const float w = soft_weight(d, radius);
      if (w <= 0 || !draw_mode_admits(ed, px, py)) continue;
      if (w == 1) {
        set_frame_pixel(ed, fx, fy, static_cast<float>(colour));
      } else {
        blend_pixel(ed, px, py, colour, w);
      }
    }
  }
}

// The dabs wrote only the frame shown: the view aids may keep its neighbours' image.
void redraw_after_dabs(Editor& ed) {
  ed.view_aids.onion_image.brush_redraw = true;
  redraw_canvas_view(ed);
  ed.view_aids.onion_image.brush_redraw = false;
}

}  // namespace

void stamp_brush(Editor& ed, int x, int y, int colour, int size) {
  dab(ed, x, y, colour, size);
  redraw_after_dabs(ed);
}

void stroke_brush(Editor& ed, int from_x, int from_y, int x, int y, int colour, int size) {
  bool first = true;
  visit_line_points(from_x, from_y, x, y, [&](int px, int py) {
    if (!first) dab(ed, px, py, colour, size);
    first = false;
  });
  if (from_x == x && from_y == y) dab(ed, x, y, colour, size);
  redraw_after_dabs(ed);
}
