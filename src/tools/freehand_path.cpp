// The freehand path of the polygon tool and the lasso: straight segments recorded pass by pass,
// the crossing counts from which the inside is found, and the polygon's parity fill.
#include "tools/freehand_path.h"

#include <algorithm>
#include <cmath>

#include "core/canvas_position.h"
#include "core/cells.h"
#include "core/view.h"
#include "tools/draw_modes.h"

namespace {

constexpr int kPathPreviewColour = 7;
// Steps per segment: enough to keep each step below one row for the longest segment the
// pointer can make, so no row between a segment's ends is skipped.
constexpr int kCrossingSteps = 200;

int floor_int(float v) { return static_cast<int>(std::floor(v)); }

// The path so far in cell 46, one line per segment, at frame coordinates.
void preview_segment(Editor& ed, PointF a, PointF b) {
  const CellPlace p = cell_place(kOutlineCell);
  clip_to_cell(ed, kOutlineCell);
  draw_line(ed.gk, p.layer, round_even(static_cast<float>(p.x) + a.x),
            round_even(static_cast<float>(p.y) + a.y), round_even(static_cast<float>(p.x) + b.x),
            round_even(static_cast<float>(p.y) + b.y), kPathPreviewColour);
  reset_clip_box(ed.gk);
}

// The frame with the path magnified over it, and the rubber band of the next edge.
void show_path(Editor& ed, int qx, int qy, int x, int y) {
  redraw_canvas_view(ed);
  grab_view_rect(ed, kOutlineCell);
  set_stamp_transparent(ed.gk);
  stamp_block_scaled(ed.gk, kUiLayer, 1, 1, ed.big_buffer, 100, 100);
  copy_layer(ed.gk, kUiLayer, kComposeLayer);
  set_clip_box(ed.gk, 1, 1, 100, 100);
  draw_line(ed.gk, kComposeLayer, qx, qy, x, y, kPathPreviewColour);
  reset_clip_box(ed.gk);
  stamp_block(ed.gk, kComposeLayer, x, y, ed.bitmaps.pointer_images[0]);
  copy_layer(ed.gk, kComposeLayer, kScreenLayer);
}

int crossing_count(const Editor& ed, int x, int y) { return cell_pixel(ed, kAntsCell, x, y); }

}  // namespace

void wait_for_buttons_up(Editor& ed) {
  while (mouse_left_down(ed.gk) != 0 || mouse_right_down(ed.gk) != 0) {
    copy_layer(ed.gk, kUiLayer, kComposeLayer);
    stamp_block(ed.gk, kComposeLayer, read_mouse_x(ed.gk), read_mouse_y(ed.gk),
                ed.bitmaps.pointer_images[0]);
    copy_layer(ed.gk, kComposeLayer, kScreenLayer);
  }
}

PathResult capture_path(Editor& ed, const SegmentAction& action) {
  const int x0 = read_mouse_x(ed.gk), y0 = read_mouse_y(ed.gk);
  int qx = x0, qy = y0;
  clear_cell(ed, kOutlineCell);
  clear_cell(ed, kAntsCell);
  for (;;) {
    const int x = read_mouse_x(ed.gk), y = read_mouse_y(ed.gk);
    if (mouse_left_down(ed.gk) != 0) {
      const PointF a = canvas_point(ed, qx, qy), b = canvas_point(ed, x, y);
      if (action) action(ed, a, b);
      preview_segment(ed, a, b);
      record_crossings(ed, a, b);
      qx = x;
      qy = y;
    }
    show_path(ed, qx, qy, x, y);
    if (mouse_right_down(ed.gk) != 0) break;
  }
  // The inside is always closed, whether or not the caller draws the closing edge.
  const PathResult r{canvas_point(ed, x0, y0), canvas_point(ed, qx, qy)};
  record_crossings(ed, r.last, r.first);
  return r;
}

// Each segment adds one crossing per pair of neighbouring rows it passes between, in the lower
// row at the segment's column there. Positions are raised to row and column 1 so that an edge
// along the frame's top row or left column still encloses the pixels beside it. A count wraps
// from 255 to 0, which keeps its parity.
void record_crossings(Editor& ed, PointF a, PointF b) {
  int px = floor_int(a.x), py = floor_int(a.y);
  for (int k = 1; k <= kCrossingSteps; ++k) {
    const float fk = static_cast<float>(k), rest = static_cast<float>(kCrossingSteps - k);
    const int cx = floor_int((rest * a.x + fk * b.x) / kCrossingSteps);
    const int cy = floor_int((rest * a.y + fk * b.y) / kCrossingSteps);
    if (cy != py) {
      const int mx = std::max(cy > py ? cx : px, 1), my = std::max(cy > py ? cy : py, 1);
      set_cell_pixel(ed, kAntsCell, mx, my, (cell_pixel(ed, kAntsCell, mx, my) + 1) & 0xFF);
    }
    px = cx;
    py = cy;
  }
}

// The pixel where a run of the inside begins on the left is not filled, the one where it ends
// on the right is.
void fill_by_parity(Editor& ed, int fill_key) {
  for (int y = 0; y < kCellSize; ++y) {
    int parity = 0;
    for (int x = 0; x < kCellSize; ++x) {
      if (parity == 1 && cell_pixel(ed, kScratchCell, x, y) == 0)
        set_cell_pixel(ed, kScratchCell, x, y, fill_key);
      parity = (parity + crossing_count(ed, x, y)) % 2;
    }
  }
}
