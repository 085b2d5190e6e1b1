// Mirroring the frame shown, or the floating selection, in place.
#include "kit/flip.h"

#include <algorithm>
#include <utility>

#include "core/cells.h"
#include "core/view.h"

namespace {

constexpr int kLastPixel = kCellSize - 1;

// Starts inside out, so the first selected pixel sets all four edges through min and max; if none
// is found, x2 stays -1 and the extent reads as empty.
struct Extent {
  int x1 = kCellSize, y1 = kCellSize, x2 = -1, y2 = -1;
  bool empty() const { return x2 < x1; }
};

// The rectangle that holds every selected pixel of the mask.
Extent mask_extent(const Editor& ed) {
  Extent e;
  for (int y = 0; y < kCellSize; ++y)
    for (int x = 0; x < kCellSize; ++x) {
      if (cell_pixel(ed, kMaskCell, x, y) == 0) continue;
      e.x1 = std::min(e.x1, x);
      e.x2 = std::max(e.x2, x);
      e.y1 = std::min(e.y1, y);
      e.y2 = std::max(e.y2, y);
    }
  return e;
}

// Rows of a cell lie kScreenWidth bytes apart in the layer. y is not checked here;
// mirror_cell_rect clamps it first.
uint8_t* cell_row(Editor& ed, int cell, int y) {
  const CellPlace p = bounded_cell_place(cell);
  return &ed.gk.layers[static_cast<size_t>(p.layer)]
                      [static_cast<size_t>((p.y + y) * kScreenWidth + p.x)];
}

void flip(Editor& ed, FlipAxis axis) {
  EditorState& st = ed.st;
  if (st.selection_active == 1) {
    // The selection turns over where it floats: its pixels and its mask together.
    const Extent e = mask_extent(ed);
    if (!e.empty()) {
      // Pixels and mask turn within the same rectangle, so each pixel keeps its mask entry and the
      // selection stays where it floats.
      mirror_cell_rect(ed, kFloatingCell, axis, e.x1, e.y1, e.x2, e.y2);
      mirror_cell_rect(ed, kMaskCell, axis, e.x1, e.y1, e.x2, e.y2);
      ed.outline.outline_dirty = 1;
    }
  } else if (st.current_frame >= 0 && st.current_frame < kFrameCount) {
    mirror_cell_rect(ed, st.current_frame, axis, 0, 0, kLastPixel, kLastPixel);
    // The boxes are stored relative to the frame, so they must turn with its pixels.
    for (auto& kind : ed.data.boxes) {
      BoxRecord& box = kind[static_cast<size_t>(st.current_frame)];
      box = mirrored_box(box, axis);
    }
  }
  locate_frame(ed, st.current_frame);
  redraw_canvas_view(ed);
}

}  // namespace

void mirror_cell_rect(Editor& ed, int cell, FlipAxis axis, int x1, int y1, int x2, int y2) {
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, kLastPixel);
  y2 = std::min(y2, kLastPixel);
  if (x1 > x2 || y1 > y2) return;
  if (axis == FlipAxis::Across) {
    for (int y = y1; y <= y2; ++y)
      std::reverse(cell_row(ed, cell, y) + x1, cell_row(ed, cell, y) + x2 + 1);
    return;
  }
  // Rows swap in pairs from the outside in; with an odd number of rows the middle one stays put.
  for (int top = y1, bottom = y2; top < bottom; ++top, --bottom)
    std::swap_ranges(cell_row(ed, cell, top) + x1, cell_row(ed, cell, top) + x2 + 1,
                     cell_row(ed, cell, bottom) + x1);
}

BoxRecord mirrored_box(const BoxRecord& box, FlipAxis axis) {
  // An all-zero record stays as it is; mirroring it would move two of its coordinates to
  // kLastPixel.
  if (box.x0 == 0 && box.y0 == 0 && box.x1 == 0 && box.y1 == 0 && box.value == 0) return box;
  BoxRecord m = box;
  if (axis == FlipAxis::Across) {
    // The corners trade places so that x0 stays the smaller if it was: with kLastPixel at 99,
    // 10..30 becomes 69..89.
    m.x0 = kLastPixel - box.x1;
    m.x1 = kLastPixel - box.x0;
  } else {
    m.y0 = kLastPixel - box.y1;
    m.y1 = kLastPixel - box.y0;
  }
  return m;
}

void flip_across(Editor& ed) { flip(ed, FlipAxis::Across); }
void flip_up_down(Editor& ed) { flip(ed, FlipAxis::UpDown); }
