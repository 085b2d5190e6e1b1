// The rubber-band drag with which the line, rectangle and ellipse tools take their two points.
#include "tools/rubber_band.h"

#include <algorithm>

#include "core/cells.h"
#include "core/view.h"
#include "tools/draw_modes.h"

namespace {

// About half a second of passes: a press held longer than this sets the shape at its release;
// a quicker click starts the band and a second click ends it.
constexpr int kHoldPasses = 33;

void show_preview(Editor& ed, const PreviewDrawer& preview, int px, int py, int x, int y) {
  copy_layer(ed.gk, kUiLayer, kDialogLayer);
  set_clip_box(ed.gk, 1, 1, 100, 100);  // the canvas view
  preview(ed, px, py, x, y);
  reset_clip_box(ed.gk);
  stamp_block(ed.gk, kDialogLayer, x, y, ed.bitmaps.pointer_images[0]);
  wait_retrace(ed.gk, 1);
  copy_layer(ed.gk, kDialogLayer, kScreenLayer);
}

}  // namespace

DragResult rubber_band_drag(Editor& ed, const PreviewDrawer& preview) {
  DragResult r;
  r.press_x = read_mouse_x(ed.gk);
  r.press_y = read_mouse_y(ed.gk);
  int passes = 0;
  bool released = false, rearmed = false;
  enum class Outcome { none, commit, cancel } outcome = Outcome::none;
  clear_cell(ed, kScratchCell);
  while (outcome == Outcome::none) {
    const int x = read_mouse_x(ed.gk), y = read_mouse_y(ed.gk);
    const bool left = mouse_left_down(ed.gk) != 0, right = mouse_right_down(ed.gk) != 0;
    passes = std::min(passes + 1, kHoldPasses + 1);  // only "more than 33" matters
    if (!left || passes > kHoldPasses) released = true;
    if (released && left) rearmed = true;
    if (rearmed && !left) outcome = Outcome::commit;
    if (right) outcome = Outcome::cancel;  // wins over a commit in the same pass
    r.release_x = x;
    r.release_y = y;
    show_preview(ed, preview, r.press_x, r.press_y, x, y);
  }
  r.committed = outcome == Outcome::commit;
  return r;
}
