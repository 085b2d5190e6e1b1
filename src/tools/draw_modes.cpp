// The draw modes, the key colours of the scratch cell, the merge that is the one way a shape
// reaches a frame, and the canvas position of a screen point.
#include "tools/draw_modes.h"

#include <algorithm>

#include "editor/canvas_view.h"
#include "tools/cell_pixels.h"

namespace {

// The pixel of the located cell at frame position (x, y), or -1 when that is off the cell.
int located_pixel(const Editor& ed, int x, int y) {
  const int layer = ed.st.cell_layer;
  if (!inside_cell(x, y) || layer < 0 || layer >= kLayerCount) return -1;
  const int px = ed.st.cell_x + x, py = ed.st.cell_y + y;
  if (px < 0 || py < 0 || px >= kScreenWidth || py >= kScreenHeight) return -1;
  return ed.gk.layers[layer][py * kScreenWidth + px];
}

int zoom_divisor(const Editor& ed) {
  return std::max(1, ed.st.zoom);
}

}  // namespace

bool draw_mode_admits(const Editor& ed, int x, int y) {
  const int p = located_pixel(ed, x, y);
  if (p < 0) return false;
  switch (ed.st.draw_mode) {
    case 0:
      return true;
    case 1:
      return p != 0;  // only on existing pixels
    case 2:
      return p == 0;  // only behind existing pixels
    case 3:
      return cell_pixel(ed, kMaskCell, x, y) != 0;  // only inside the selection
    default:
      return false;
  }
}

// The keys are never 0 while their part is drawn and differ unless the two real colours are
// equal, so the merge can tell border from interior even when a real colour is 0.
ShapeKeys compute_shape_keys(const Editor& ed) {
  const EditorState& s = ed.st;
  ShapeKeys k;
  k.fill_key = s.current_colour;
  if (s.current_colour == 0 && s.filled_on == 1) k.fill_key = 1;
  if (s.border_colour == 1 && s.border_on == 1 && k.fill_key == 1) k.fill_key = 2;
  k.border_key = s.border_colour;
  if (s.border_colour == 0 && s.border_on == 1) k.border_key = 1;
  if (k.border_key == 1 && k.fill_key == 1) k.border_key = 3;
  if (s.filled_on == 0) k.fill_key = 0;
  if (s.border_on == 0) k.border_key = 0;
  return k;
}

void merge_scratch(Editor& ed, const ShapeKeys& keys) {
  locate_frame(ed, ed.st.current_frame);
  for (int y = 0; y < kCellSize; ++y)
    for (int x = 0; x < kCellSize; ++x) {
      const int g = cell_pixel(ed, kScratchCell, x, y);
      if (g == 0 || !draw_mode_admits(ed, x, y)) continue;
      const int c = g == keys.border_key ? ed.st.border_colour : ed.st.current_colour;
      ed.gk.layers[ed.st.cell_layer][(ed.st.cell_y + y) * kScreenWidth + ed.st.cell_x + x] =
          static_cast<uint8_t>(c);
    }
  redraw_canvas_view(ed);
}

bool tool_press_starts(const Editor& ed) {
  return mouse_left_down(ed.gk) != 0;
}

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
