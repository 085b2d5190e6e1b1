// Where the 100 x 100 cells lie and pixel access to them. Cell n lies in layer n / 6 + 4 at
// corner ((n mod 3) x 100, ((n / 3) mod 2) x 100): frames 0..41 in layers 4..10, the work cells
// 42..53 in layers 11..12. The pixel accessors are bounded to the cell (frame coordinates 0..99)
// and to the cell numbers 0..53, so a shape or a path that runs past the frame's edge is cut
// there and never reaches a neighbouring cell.
#pragma once

#include <algorithm>

#include "core/editor.h"

constexpr int kCellSize = 100;
constexpr int kLastCell = 53;

struct CellPlace {
  int layer = 0, x = 0, y = 0;
};

// The addressing rule, for a cell number as it stands.
constexpr CellPlace cell_place(int cell) {
  return {cell / 6 + 4, (cell % 3) * kCellSize, ((cell / 3) % 2) * kCellSize};
}

// The place of a cell number brought into 0..53, for access that must stay on the cell pages.
constexpr CellPlace bounded_cell_place(int cell) {
  return cell_place(std::clamp(cell, 0, kLastCell));
}

// Sets cell_layer, cell_x, cell_y (the located cell) for cell n (0..53).
void locate_frame(Editor& ed, int cell);

// Stamps the floating cell's non-zero pixels over the underlying frame.
void merge_floating_frame(Editor& ed);

// The pixel of the located cell at frame position (x, y), or -1 when that is off the cell.
int located_pixel(const Editor& ed, int x, int y);

inline bool inside_cell(int x, int y) { return x >= 0 && y >= 0 && x < kCellSize && y < kCellSize; }

inline int cell_pixel(const Editor& ed, int cell, int x, int y) {
  if (!inside_cell(x, y)) return 0;
  const CellPlace p = bounded_cell_place(cell);
  return ed.gk.layers[p.layer][(p.y + y) * kScreenWidth + p.x + x];
}

inline void set_cell_pixel(Editor& ed, int cell, int x, int y, int colour) {
  if (!inside_cell(x, y)) return;
  const CellPlace p = bounded_cell_place(cell);
  ed.gk.layers[p.layer][(p.y + y) * kScreenWidth + p.x + x] = static_cast<uint8_t>(colour);
}

// fill_rect ignores the clip box, so the corners are cut to the cell here.
inline void fill_cell_rect(Editor& ed, int cell, int x1, int y1, int x2, int y2, int colour) {
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, kCellSize - 1);
  y2 = std::min(y2, kCellSize - 1);
  if (x1 > x2 || y1 > y2) return;
  const CellPlace p = bounded_cell_place(cell);
  fill_rect(ed.gk, p.layer, p.x + x1, p.y + y1, p.x + x2, p.y + y2, colour);
}

inline void clear_cell(Editor& ed, int cell) { fill_cell_rect(ed, cell, 0, 0, 99, 99, 0); }

// Narrows the clip box to the cell, for the services that draw clipped.
inline void clip_to_cell(Editor& ed, int cell) {
  const CellPlace p = bounded_cell_place(cell);
  set_clip_box(ed.gk, p.x, p.y, p.x + kCellSize - 1, p.y + kCellSize - 1);
}
