// The located cell: the frame or work cell that the drawing services address; the floating
// cell merged down onto the frame under it.
#include "core/cells.h"

void locate_frame(Editor& ed, int cell) {
  const CellPlace p = cell_place(cell);
  ed.st.cell_layer = p.layer;
  ed.st.cell_x = p.x;
  ed.st.cell_y = p.y;
}

int located_pixel(const Editor& ed, int x, int y) {
  const int layer = ed.st.cell_layer;
  if (!inside_cell(x, y) || layer < 0 || layer >= kLayerCount) return -1;
  const int px = ed.st.cell_x + x, py = ed.st.cell_y + y;
  if (px < 0 || py < 0 || px >= kScreenWidth || py >= kScreenHeight) return -1;
  return ed.gk.layers[layer][py * kScreenWidth + px];
}

void merge_floating_frame(Editor& ed) {
  locate_frame(ed, ed.st.current_frame);
  grab_block(ed.gk, ed.st.cell_layer, ed.st.cell_x, ed.st.cell_y, ed.st.cell_x + 99,
             ed.st.cell_y + 99, ed.big_buffer);
  locate_frame(ed, ed.st.underlying_frame);
  set_stamp_transparent(ed.gk);
  stamp_block(ed.gk, ed.st.cell_layer, ed.st.cell_x, ed.st.cell_y, ed.big_buffer);
}
