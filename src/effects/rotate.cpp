// The Rotate dialog: turns and scales the current frame about its centre with a live preview,
// an angle slider, a zoom slider and arrow-key panning; OK writes the result into the frame and,
// with a selection, turns the mask the same way.
#include "effects/rotate.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "core/cells.h"
#include "core/dialog_controls.h"
#include "core/view.h"

namespace {

enum Control { kNone = 0, kCancel = 1, kOk = 2, kAngle = 3, kZoom = 4 };

constexpr int kButtonRow = 175;
constexpr Slider kAngleSlider{151, 139, 163};
constexpr Slider kZoomSlider{168, 156, 180};

// The frame is staged on layer 14 with a 22-pixel margin around the 100 x 100 cell, enough for
// its corners at any angle; the pan limits keep the 144 x 144 block inside the layer.
constexpr int kStageX = 110, kStageY = 50;
constexpr int kMargin = 22;
constexpr float kPanLimitX = 88, kPanLimitY = 28;

constexpr int kKeyEsc = 1, kKeyUp = 72, kKeyLeft = 75, kKeyRight = 77, kKeyDown = 80;

struct RotateDialog {
  float angle = 0;             // 0..255, 256ths of a turn, any fraction
  float zoom = 100;            // percent, whole numbers 3..258
  float pan_x = 0, pan_y = 0;  // source pixels
  DialogControls controls;
  bool done = false;
};

// The angle the stamp turns by: the slider counts the other way round.
int stamp_angle(const RotateDialog& d) { return round_even(256 - d.angle) % 256; }

// Copies a 100 x 100 cell onto the cleared staging page.
void stage_cell(Editor& ed, int layer, int x, int y) {
  grab_block(ed.gk, layer, x, y, x + 99, y + 99, ed.big_buffer);
  clear_layer(ed.gk, kRotateLayer);
  stamp_block(ed.gk, kRotateLayer, kStageX, kStageY, ed.big_buffer);
}

void grab_staged_block(Editor& ed, const RotateDialog& d) {
  grab_block(ed.gk, kRotateLayer, round_even(d.pan_x + 88), round_even(d.pan_y + 28),
             round_even(d.pan_x + 231), round_even(d.pan_y + 171), ed.big_buffer);
}

// Each step moves the turned picture one source pixel in the arrow's direction on the screen.
void pan_by_keys(Editor& ed, RotateDialog& d) {
  const float r = (256 - d.angle) * std::numbers::pi_v<float> / 128;
  const float s = std::sin(r), c = std::cos(r);
  if (key_down(ed.gk, kKeyUp)) d.pan_x += s, d.pan_y += c;
  if (key_down(ed.gk, kKeyLeft)) d.pan_x += c, d.pan_y -= s;
  if (key_down(ed.gk, kKeyDown)) d.pan_x -= s, d.pan_y -= c;
  if (key_down(ed.gk, kKeyRight)) d.pan_x -= c, d.pan_y += s;
  d.pan_x = std::min(std::max(d.pan_x, -kPanLimitX), kPanLimitX);
  d.pan_y = std::min(std::max(d.pan_y, -kPanLimitY), kPanLimitY);
}

void draw_preview(Editor& ed, const RotateDialog& d) {
  GraphicsKit& gk = ed.gk;
  fill_rect(gk, kDialogLayer, 185, 35, 284, 134, kColourDialog);
  set_stamp_solid(gk);
  set_clip_box(gk, 185, 35, 284, 134);
  // The block's centre lands on (235, 85), the middle of the preview area.
  stamp_block_rotated(gk, kDialogLayer, 163, 13, ed.big_buffer, stamp_angle(d), round_even(d.zoom));
  reset_clip_box(gk);
  set_stamp_transparent(gk);
}

void draw_degree_ring(Editor& ed, int x) {
  draw_ellipse(ed.gk, kDialogLayer, x, 141, 1, 1, kColourWhite);
}

// The thumbs show the values, not the pointer. The box's left column is rounded on its own (a
// half rounds to even there, which need not match rounding the middle column).
int thumb_column(float value) { return round_even(value * 100 / 255 + 182) + 1; }

void draw_sliders(Editor& ed, const RotateDialog& d) {
  GraphicsKit& gk = ed.gk;
  fill_rect(gk, kDialogLayer, 182, 140, 285, 172, kColourDialog);
  const std::string degrees = std::to_string(static_cast<int>(std::floor(d.angle * 359 / 255)));
  draw_text(gk, kDialogLayer, "Angle: " + degrees, 184, 140, kColourWhite);
  draw_degree_ring(ed, 8 * static_cast<int>(degrees.size()) + 242);
  draw_slider_track(ed, kAngleSlider);
  draw_slider_thumb(ed, kAngleSlider, thumb_column(d.angle));
  draw_text(gk, kDialogLayer, "Zoom:  " + std::to_string(round_even(d.zoom)) + "%", 184, 157,
            kColourWhite);
  draw_slider_track(ed, kZoomSlider);
  draw_slider_thumb(ed, kZoomSlider, thumb_column(d.zoom));
}

void draw_dialog(Editor& ed) {
  GraphicsKit& gk = ed.gk;
  clear_layer(gk, kDialogLayer);
  // The dialog page is filled only above the sliders; below, its zeros show the UI page's fill.
  draw_dialog_panel(ed, {170, 20, 300, 190, 139}, "Rotate:", 200, 22);
  draw_push_button(ed, cancel_button(kButtonRow));
  draw_push_button(ed, ok_button(kButtonRow));
  locate_frame(ed, ed.st.current_frame);
  stage_cell(ed, ed.st.cell_layer, ed.st.cell_x, ed.st.cell_y);
  draw_rect(gk, kDialogLayer, 184, 34, 285, 135, kColourWhite);
  draw_text(gk, kDialogLayer, "Angle: 0", 184, 140, kColourWhite);
  draw_degree_ring(ed, 250);
  draw_slider_track(ed, kAngleSlider);
  draw_text(gk, kDialogLayer, "Zoom:  100%", 184, 157, kColourWhite);
  draw_slider_track(ed, kZoomSlider);
}

// Turns the cell at (x, y) of `layer` with the block grabbed from the staging page: the cell
// then holds the turned 100 x 100 middle of the block and 0 elsewhere.
void turn_cell(Editor& ed, const RotateDialog& d, int layer, int x, int y) {
  GraphicsKit& gk = ed.gk;
  fill_rect(gk, layer, x, y, x + 99, y + 99, kColourEmpty);
  set_clip_box(gk, x, y, x + 99, y + 99);
  stamp_block_rotated(gk, layer, x - kMargin, y - kMargin, ed.big_buffer, stamp_angle(d),
                      round_even(d.zoom));
  reset_clip_box(gk);
}

void apply_turn(Editor& ed, const RotateDialog& d) {
  locate_frame(ed, ed.st.current_frame);
  turn_cell(ed, d, ed.st.cell_layer, ed.st.cell_x, ed.st.cell_y);
  if (ed.st.selection_active != 0) {
    locate_frame(ed, kMaskCell);
    stage_cell(ed, ed.st.cell_layer, ed.st.cell_x, ed.st.cell_y);
    grab_staged_block(ed, d);
    turn_cell(ed, d, ed.st.cell_layer, ed.st.cell_x, ed.st.cell_y);
    locate_frame(ed, ed.st.current_frame);
    // The outline and the ants still trace the old mask; the main loop rebuilds them.
    ed.outline.outline_dirty = 1;
  }
  redraw_canvas_view(ed);
}

void drag_sliders(RotateDialog& d, const DialogPointer& in) {
  if (slider_drags(d.controls, kAngle, kAngleSlider, in))
    d.angle = static_cast<float>(255 * in.x - 46665) / 100;  // 2.55 per column, not rounded
  if (slider_drags(d.controls, kZoom, kZoomSlider, in))
    d.zoom = static_cast<float>(round_even(static_cast<float>(255 * in.x - 46410) / 100));
}

void run_pass(Editor& ed, RotateDialog& d) {
  pan_by_keys(ed, d);
  grab_staged_block(ed, d);
  draw_preview(ed, d);
  draw_sliders(ed, d);
  const DialogPointer in = read_dialog_pointer(ed);
  compose_dialog(ed);
  const PushButton cancel = cancel_button(kButtonRow), ok = ok_button(kButtonRow);
  const std::array<HotArea, 4> areas{hot_area(kCancel, cancel), hot_area(kOk, ok),
                                     hot_area(kAngle, kAngleSlider), hot_area(kZoom, kZoomSlider)};
  update_hot_control(d.controls, in, control_under(areas, in.x, in.y));
  if (run_push_button(ed, d.controls, kCancel, cancel, in)) d.done = true;
  if (run_push_button(ed, d.controls, kOk, ok, in)) {
    apply_turn(ed, d);
    d.done = true;
  }
  drag_sliders(d, in);
  if (key_down(ed.gk, kKeyEsc)) d.done = true;
}

}  // namespace

void rotate_dialog(Editor& ed) {
  RotateDialog d;
  draw_dialog(ed);
  while (!d.done) run_pass(ed, d);
}
