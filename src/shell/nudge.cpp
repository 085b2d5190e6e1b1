// The arrow-key nudge: a whole 100 x 100 cell turns by one pixel with wrap-around, so a user can
// shift a drawing about without losing the edge that leaves the cell.
#include "shell/nudge.h"

#include <array>

#include "core/cells.h"
#include "core/view.h"

namespace {

constexpr std::array<int, 4> kArrowKeys{75, 77, 72, 80};  // left, right, up, down

// One block of the rotation: grabbed from (x1, y1)-(x2, y2) and stamped at (to_x, to_y), all
// relative to the cell corner.
struct Move {
  int x1, y1, x2, y2, to_x, to_y;
};
struct Rotation {
  Move body;  // into big_buffer
  Move edge;  // the column or row that wraps round, into small_buffer
};

constexpr std::array<Rotation, 4> kRotations{{
    {{1, 0, 99, 99, 0, 0}, {0, 0, 0, 99, 99, 0}},   // left
    {{0, 0, 98, 99, 1, 0}, {99, 0, 99, 99, 0, 0}},  // right
    {{0, 1, 99, 99, 0, 0}, {0, 0, 99, 0, 0, 99}},   // up
    {{0, 0, 99, 98, 0, 1}, {0, 99, 99, 99, 0, 0}},  // down
}};

void rotate_cell(Editor& ed, int layer, int x0, int y0, const Rotation& r) {
  const Move& b = r.body;
  const Move& e = r.edge;
  grab_block(ed.gk, layer, x0 + b.x1, y0 + b.y1, x0 + b.x2, y0 + b.y2, ed.big_buffer);
  grab_block(ed.gk, layer, x0 + e.x1, y0 + e.y1, x0 + e.x2, y0 + e.y2, ed.small_buffer);
  set_stamp_solid(ed.gk);
  stamp_block(ed.gk, layer, x0 + b.to_x, y0 + b.to_y, ed.big_buffer);
  stamp_block(ed.gk, layer, x0 + e.to_x, y0 + e.to_y, ed.small_buffer);
}

bool valid_cell(int cell) { return cell >= 0 && cell <= kScratchCell; }

}  // namespace

void nudge_frame(Editor& ed, int direction) {
  if (direction < 0 || direction > 3 || !valid_cell(ed.st.current_frame)) return;
  const Rotation& r = kRotations[direction];
  locate_frame(ed, ed.st.current_frame);
  rotate_cell(ed, ed.st.cell_layer, ed.st.cell_x, ed.st.cell_y, r);
  // The floating pixels and their mask move together.
  if (ed.st.selection_active == 1) {
    locate_frame(ed, kMaskCell);
    rotate_cell(ed, ed.st.cell_layer, ed.st.cell_x, ed.st.cell_y, r);
  }
  locate_frame(ed, ed.st.current_frame);
  redraw_canvas_view(ed);
}

void apply_arrow_keys(Editor& ed) {
  OutlineState& outline = ed.outline;
  outline.outline_waits = 0;
  for (int k = 0; k < 4; ++k) {
    int& count = outline.nudge_count[k];
    if (key_down(ed.gk, kArrowKeys[k]) == 0) {
      count = 9;  // so the next press acts at once
      continue;
    }
    outline.outline_waits = 1;
    if (ed.st.selection_active == 1) outline.outline_dirty = 1;
    if (++count >= 10) {
      count = 0;
      nudge_frame(ed, k);
    }
  }
}
