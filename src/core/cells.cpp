// The located cell: the frame or work cell that the drawing services address.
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
