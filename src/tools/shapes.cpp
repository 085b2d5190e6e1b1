// The thick line, the bordered rectangle and ellipse, and the four shape tools that draw them
// into the scratch cell and merge it into the current frame.
#include "tools/shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/canvas_position.h"
#include "core/cells.h"
#include "core/view.h"
#include "tools/draw_modes.h"
#include "tools/freehand_path.h"
#include "tools/rubber_band.h"
#include "tools/selection.h"

namespace {

constexpr int kPreviewColour = 7;
constexpr int kMirrorSum = 99;  // mirrored painting takes frame x to 99 - x

PointF mirrored(PointF p) { return {static_cast<float>(kMirrorSum) - p.x, p.y}; }

int floor_int(float v) { return static_cast<int>(std::floor(v)); }

void order(float& a, float& b) {
  if (b < a) std::swap(a, b);
}

// The frame point of a screen point by the whole-pixel rule.
PointF canvas_pixel(const Editor& ed, int screen_x, int screen_y) {
  return {static_cast<float>(canvas_x(ed, screen_x)), static_cast<float>(canvas_y(ed, screen_y))};
}

// Is (i, j) inside the ellipse about c with semi-axes rx, ry? A semi-axis of 0 holds nothing,
// which is how a flat ellipse of width 0 draws nothing.
bool inside_ellipse(float i, float j, PointF c, float rx, float ry) {
  if (rx <= 0 || ry <= 0) return false;
  return (i - c.x) * (i - c.x) / (rx * rx) + (j - c.y) * (j - c.y) / (ry * ry) <= 1;
}

// The disc-shaped joint that rounds the polygon's border where two thick segments meet.
void draw_joint(Editor& ed, PointF a, int colour, int width) {
  const int r = (width - 1) / 2, ax = floor_int(a.x), ay = floor_int(a.y);
  for (int m = -r; m <= r; ++m)
    for (int o = -r; o <= r; ++o)
      if (m * m + o * o <= r * r) set_cell_pixel(ed, kScratchCell, ax + m, ay + o, colour);
}

void polygon_segment(Editor& ed, const ShapeKeys& keys, PointF a, PointF b) {
  if (ed.st.border_on != 1) return;
  draw_thick_line(ed, kScratchCell, a, b, keys.border_key, ed.st.line_width);
  draw_joint(ed, a, keys.border_key, ed.st.line_width);
}

// Rubber-band drag, then the caller's shape drawn into the scratch cell between the press
// point and the release point, then the merge. A cancelled drag only redraws the view.
template <typename Draw>
void drag_shape(Editor& ed, const PreviewDrawer& preview, Draw draw) {
  if (!tool_press_starts(ed)) return;
  const DragResult d = rubber_band_drag(ed, preview);
  if (!d.committed) {
    redraw_canvas_view(ed);
    return;
  }
  const PointF p = canvas_pixel(ed, d.press_x, d.press_y);
  const PointF r = canvas_pixel(ed, d.release_x, d.release_y);
  const ShapeKeys keys = compute_shape_keys(ed);
  draw(keys, p, r);
  merge_scratch(ed, keys);
  // Mirrored painting draws the shape again between the mirrored points, as a second drag there
  // would, and merges it the same way.
  if (!ed.view_aids.mirror) return;
  clear_cell(ed, kScratchCell);
  draw(keys, mirrored(p), mirrored(r));
  merge_scratch(ed, keys);
}

// The polygon's path is not kept, so its mirror is the scratch cell's pixels mirrored.
void merge_mirrored_scratch(Editor& ed, const ShapeKeys& keys) {
  for (int y = 0; y < kCellSize; ++y)
    for (int x = 0; x < kCellSize / 2; ++x) {
      const int a = cell_pixel(ed, kScratchCell, x, y);
      set_cell_pixel(ed, kScratchCell, x, y, cell_pixel(ed, kScratchCell, kMirrorSum - x, y));
      set_cell_pixel(ed, kScratchCell, kMirrorSum - x, y, a);
    }
  merge_scratch(ed, keys);
}

}  // namespace

void draw_thick_line(Editor& ed, int cell, PointF a, PointF b, int colour, int width) {
  if ((a.x == b.x && a.y == b.y) || width <= 0) return;
  const CellPlace place = bounded_cell_place(cell);
  const float ox = static_cast<float>(place.x), oy = static_cast<float>(place.y);
  clip_to_cell(ed, cell);
  const float d = std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y));
  const float nx = (a.y - b.y) / d, ny = (b.x - a.x) / d;
  // Offsets t across the line in half pixels, and shifts s along x that fill the gaps a
  // slanted line leaves between its neighbours: width w has exactly w pixels across.
  const bool odd = width % 2 == 1;
  const int t_first = odd ? -(width - 1) : -width, t_last = odd ? width - 1 : width - 2;
  const float shift = odd ? 0.5f : 0.4f;
  const int shifts = width == 1 ? 1 : 2;
  for (int t2 = t_first; t2 <= t_last; ++t2) {
    const float t = static_cast<float>(t2) / 2;
    for (int k = 0; k < shifts; ++k) {
      const float s = k == 0 ? 0.0f : shift;
      draw_line(ed.gk, place.layer, round_even(ox + a.x + t * nx + s),
                round_even(oy + a.y + t * ny), round_even(ox + b.x + t * nx + s),
                round_even(oy + b.y + t * ny), colour);
    }
  }
  reset_clip_box(ed.gk);
}

// For odd widths the border is centred one pixel outside the dragged edge, for even widths
// half a pixel outside; a rectangle too small for an interior is all border.
void draw_bordered_rectangle(Editor& ed, int cell, float x1, float y1, float x2, float y2,
                             int fill_colour, int border_colour, int width) {
  order(x1, x2);
  order(y1, y2);
  const int l = floor_int(x1), t = floor_int(y1), r = floor_int(x2), b = floor_int(y2);
  const int w = width;
  int outer = w / 2, inner = w / 2;  // how far the outer and inner edges lie from the corners
  if (w % 2 != 0) {
    outer = (w + 1) / 2;
    inner = outer - 1;
  }
  fill_cell_rect(ed, cell, l - outer, t - outer, r + outer, b + outer, border_colour);
  if (r - l > w && b - t > w)
    fill_cell_rect(ed, cell, l + inner, t + inner, r - inner, b - inner, fill_colour);
}

// The border is the ring between the ellipse grown by half the width and the ellipse shrunk
// by half the width; once the width reaches a semi-axis the whole shape is border.
void draw_bordered_ellipse(Editor& ed, int cell, float x1, float y1, float x2, float y2,
                           int fill_colour, int border_colour, int width) {
  order(x1, x2);
  order(y1, y2);
  const PointF c{(x1 + x2) / 2, (y1 + y2) / 2};
  const float rx = (x2 - x1) / 2, ry = (y2 - y1) / 2, h = static_cast<float>(width) / 2;
  const bool flat = x1 == x2 || y1 == y2;
  const bool has_inside = h < rx && h < ry;
  const int i0 = round_even(std::max(x1 - h, 0.0f)), i1 = round_even(std::min(x2 + h, 99.0f));
  const int j0 = round_even(std::max(y1 - h, 0.0f)), j1 = round_even(std::min(y2 + h, 99.0f));
  for (int i = i0; i <= i1; ++i)
    for (int j = j0; j <= j1; ++j) {
      const float fi = static_cast<float>(i), fj = static_cast<float>(j);
      if (!inside_ellipse(fi, fj, c, rx + h, ry + h)) continue;
      const bool interior = !flat && has_inside && inside_ellipse(fi, fj, c, rx - h, ry - h);
      set_cell_pixel(ed, cell, i, j, interior ? fill_colour : border_colour);
    }
}

void shape_line(Editor& ed) {
  const int colour = ed.st.current_colour;
  auto preview = [colour](Editor& e, int px, int py, int x, int y) {
    draw_line(e.gk, kDialogLayer, px, py, x, y, colour);
  };
  // Drawn from the release point to the press point: the direction decides on which side of
  // the dragged line an even width puts its extra row.
  drag_shape(ed, preview, [&ed](const ShapeKeys&, PointF p, PointF r) {
    draw_thick_line(ed, kScratchCell, r, p, ed.st.current_colour, ed.st.line_width);
  });
}

void shape_rectangle(Editor& ed) {
  auto preview = [](Editor& e, int px, int py, int x, int y) {
    draw_line(e.gk, kDialogLayer, px, py, x, py, kPreviewColour);
    draw_line(e.gk, kDialogLayer, px, py, px, y, kPreviewColour);
    draw_line(e.gk, kDialogLayer, x, py, x, y, kPreviewColour);
    draw_line(e.gk, kDialogLayer, px, y, x, y, kPreviewColour);
  };
  drag_shape(ed, preview, [&ed](const ShapeKeys& k, PointF p, PointF r) {
    draw_bordered_rectangle(ed, kScratchCell, p.x, p.y, r.x, r.y, k.fill_key, k.border_key,
                            ed.st.line_width);
  });
}

void shape_ellipse(Editor& ed) {
  auto preview = [](Editor& e, int px, int py, int x, int y) {
    const float fpx = static_cast<float>(px), fpy = static_cast<float>(py);
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    draw_ellipse(e.gk, kDialogLayer, round_even((fpx + fx) / 2 + 0.1f),
                 round_even((fpy + fy) / 2 + 0.1f), round_even(std::abs(fpx - fx) / 2 - 0.1f),
                 round_even(std::abs(fpy - fy) / 2 - 0.1f), kPreviewColour);
  };
  drag_shape(ed, preview, [&ed](const ShapeKeys& k, PointF p, PointF r) {
    draw_bordered_ellipse(ed, kScratchCell, p.x, p.y, r.x, r.y, k.fill_key, k.border_key,
                          ed.st.line_width);
  });
}

void shape_polygon(Editor& ed) {
  if (!tool_press_starts(ed)) return;
  clear_cell(ed, kScratchCell);
  const ShapeKeys keys = compute_shape_keys(ed);
  const PathResult path =
      capture_path(ed, [&keys](Editor& e, PointF a, PointF b) { polygon_segment(e, keys, a, b); });
  // An open polygon has no border on its closing side; its crossings were recorded anyway.
  if (ed.st.closed_on == 1) polygon_segment(ed, keys, path.last, path.first);
  if (ed.st.filled_on == 1) fill_by_parity(ed, keys.fill_key);
  merge_scratch(ed, keys);
  if (ed.view_aids.mirror) merge_mirrored_scratch(ed, keys);
  // The path overwrote the outline and the ants of a floating selection.
  if (ed.st.selection_active == 1) rebuild_selection_outline(ed);
  wait_for_buttons_up(ed);
}
