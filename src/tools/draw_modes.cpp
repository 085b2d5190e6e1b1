// The key colours of the scratch cell and the merge that is the one way a shape reaches a frame.
#include "tools/draw_modes.h"

#include <algorithm>

#include "core/cells.h"
#include "core/draw_mode.h"
#include "core/view.h"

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

bool tool_press_starts(const Editor& ed) { return mouse_left_down(ed.gk) != 0; }
