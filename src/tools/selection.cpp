// The select tool: a rectangle or a lasso lifts pixels of the current frame into the floating
// cell, which lies over the frame, takes the edits and is stamped back when put down.
#include "tools/selection.h"

#include <algorithm>

#include "core/canvas_position.h"
#include "core/cells.h"
#include "core/draw_mode.h"
#include "core/view.h"
#include "tools/ants.h"
#include "tools/draw_modes.h"
#include "tools/freehand_path.h"

namespace {

constexpr int kAltKey = 56;
constexpr int kRectangleSelect = 0;
constexpr int kLassoSelect = 1;
constexpr int kOutlineColour = 15;
constexpr int kInsideValue = 5;

// The press point and the pointer of the rectangle drag stay on the canvas view.
int on_view(int v) { return std::clamp(v, 1, 100); }
int on_frame(int v) { return std::clamp(v, 0, 99); }

bool alt_held(const Editor& ed) { return key_down(ed.gk, kAltKey) != 0; }

// Lifts frame pixel (x, y) into the floating cell; Alt copies it instead of cutting it out.
void lift_pixel(Editor& ed, int x, int y, bool copy) {
  const int v = cell_pixel(ed, ed.st.current_frame, x, y);
  if (v != 0) set_cell_pixel(ed, kFloatingCell, x, y, v);
  if (!copy) set_cell_pixel(ed, ed.st.current_frame, x, y, 0);
}

void show_rectangle_drag(Editor& ed, int px, int py, int x, int y, int mouse_x, int mouse_y) {
  redraw_canvas_view(ed);
  copy_layer(ed.gk, kUiLayer, kComposeLayer);
  draw_line(ed.gk, kComposeLayer, px, py, x, py, kOutlineColour);
  draw_line(ed.gk, kComposeLayer, px, py, px, y, kOutlineColour);
  draw_line(ed.gk, kComposeLayer, x, py, x, y, kOutlineColour);
  draw_line(ed.gk, kComposeLayer, px, y, x, y, kOutlineColour);
  stamp_block(ed.gk, kComposeLayer, mouse_x, mouse_y, ed.bitmaps.pointer_images[0]);
  copy_layer(ed.gk, kComposeLayer, kScreenLayer);
}

void select_rectangle(Editor& ed) {
  const int px = on_view(read_mouse_x(ed.gk)), py = on_view(read_mouse_y(ed.gk));
  int x = px, y = py;
  while (mouse_left_down(ed.gk) != 0) {
    const int mx = read_mouse_x(ed.gk), my = read_mouse_y(ed.gk);
    x = on_view(mx);
    y = on_view(my);
    show_rectangle_drag(ed, px, py, x, y, mx, my);
  }
  int ax = on_frame(canvas_x(ed, px)), ay = on_frame(canvas_y(ed, py));
  int bx = on_frame(canvas_x(ed, x)), by = on_frame(canvas_y(ed, y));
  if (bx < ax) std::swap(ax, bx);
  if (by < ay) std::swap(ay, by);
  clear_cell(ed, kMaskCell);
  if (ax == bx && ay == by) return;  // a click: no selection
  const bool copy = alt_held(ed);
  fill_cell_rect(ed, kMaskCell, ax, ay, bx, by, 1);
  for (int j = ay; j <= by; ++j)
    for (int i = ax; i <= bx; ++i) lift_pixel(ed, i, j, copy);
}

// Unlike the polygon fill, every pixel that carries a crossing is selected, on the left side
// of the inside as well as on the right.
void select_lasso(Editor& ed) {
  capture_path(ed, SegmentAction{});
  const bool copy = alt_held(ed);
  for (int y = 0; y < kCellSize; ++y) {
    int parity = 0;
    for (int x = 0; x < kCellSize; ++x) {
      const int c = cell_pixel(ed, kAntsCell, x, y);
      const bool selected = parity == 1 || c != 0;
      if (selected) lift_pixel(ed, x, y, copy);
      set_cell_pixel(ed, kMaskCell, x, y, selected ? 1 : 0);
      parity = (parity + c) % 2;
    }
  }
  wait_for_buttons_up(ed);
}

bool selected(const Editor& ed, int x, int y) { return cell_pixel(ed, kMaskCell, x, y) != 0; }

void show_mode_icon(Editor& ed) {
  set_stamp_solid(ed.gk);
  stamp_block(ed.gk, kUiLayer, 1, 186,
              ed.bitmaps.draw_mode_icons[static_cast<int>(ed.st.draw_mode)]);
  set_stamp_transparent(ed.gk);
}

}  // namespace

void select_press(Editor& ed) {
  // Without this, the right click that ends a lasso would put its selection down at once.
  if (!tool_press_starts(ed)) return;
  if (ed.st.selection_active == 1) {
    put_down_selection(ed);
    drop_selection(ed);
  }
  if (ed.st.sub_tool == kLassoSelect)
    select_lasso(ed);
  else if (ed.st.sub_tool == kRectangleSelect)
    select_rectangle(ed);
  rebuild_selection_outline(ed);
  // Even a selection that lifted no pixel floats: its mask is what counts.
  if (ed.st.selection_active == 1) {
    locate_frame(ed, ed.st.current_frame);
    ed.st.underlying_frame = ed.st.current_frame;
    ed.st.current_frame = kFloatingCell;
  }
  redraw_canvas_view(ed);
  ed.st.draw_mode = ed.st.selection_active == 1 ? DrawMode::InSelection : DrawMode::Anywhere;
  show_mode_icon(ed);
}

void put_down_selection(Editor& ed) { merge_floating_frame(ed); }

void drop_selection(Editor& ed) {
  clear_cell(ed, kFloatingCell);
  ed.st.selection_active = 0;
  // Only a floating selection has a frame under it to return to.
  if (ed.st.current_frame == kFloatingCell) ed.st.current_frame = ed.st.underlying_frame;
  ed.st.underlying_frame = 0;
  locate_frame(ed, ed.st.current_frame);
}

// Edge pixels carry (x + y) mod 4 + 1, so neighbours along the edge count up and the marching
// ants can light one class after the other; inside pixels carry 5.
void rebuild_selection_outline(Editor& ed) {
  locate_frame(ed, kFloatingCell);
  clear_cell(ed, kOutlineCell);
  const int was_active = ed.st.selection_active;
  ed.st.selection_active = 0;
  for (int y = 0; y < kCellSize; ++y)
    for (int x = 0; x < kCellSize; ++x) {
      if (!selected(ed, x, y)) continue;
      ed.st.selection_active = 1;
      const bool edge = x == 0 || y == 0 || x == 99 || y == 99 || !selected(ed, x - 1, y) ||
                        !selected(ed, x + 1, y) || !selected(ed, x, y - 1) ||
                        !selected(ed, x, y + 1);
      set_cell_pixel(ed, kOutlineCell, x, y, edge ? (x + y) % 4 + 1 : kInsideValue);
    }
  // The mask was emptied while a selection floated: its pixels are discarded, not put down.
  if (was_active == 1 && ed.st.selection_active == 0) drop_selection(ed);
  // The mode button must not go on showing mode 3 once the selection is gone.
  if (ed.st.selection_active == 0 && ed.st.draw_mode == DrawMode::InSelection) {
    ed.st.draw_mode = DrawMode::Anywhere;
    show_mode_icon(ed);
  }
  rebuild_ants_image(ed);
}

void discard_selection(Editor& ed) {
  if (ed.st.selection_active == 0 && ed.st.current_frame != kFloatingCell) return;
  clear_cell(ed, kMaskCell);
  ed.outline.outline_dirty = 0;
  rebuild_selection_outline(ed);
  drop_selection(ed);
  if (ed.st.draw_mode == DrawMode::InSelection) ed.st.draw_mode = DrawMode::Anywhere;
  show_mode_icon(ed);
}
