// The dialog controls, the hot-control rule, and the two drawing helpers.
#include "core/dialog_controls.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kArrowColumn = 8;  // width of the arrow column and height of its arrow cells

bool inside(const HotArea& a, int x, int y) {
  return a.x1 <= x && x <= a.x2 && a.y1 <= y && y <= a.y2;
}

}  // namespace

void draw_rect_lines(Editor& ed, int layer, float x1, float y1, float x2, float y2, float colour) {
  const int l = round_even(x1), t = round_even(y1), r = round_even(x2), b = round_even(y2);
  const int c = round_even(colour);
  draw_line(ed.gk, layer, l, t, r, t, c);
  draw_line(ed.gk, layer, l, t, l, b, c);
  draw_line(ed.gk, layer, r, t, r, b, c);
  draw_line(ed.gk, layer, l, b, r, b, c);
}

void draw_arrow_frame(Editor& ed, int layer, float x1, float y1, float x2, float y2) {
  const int l = round_even(x1), t = round_even(y1), r = round_even(x2), b = round_even(y2);
  // An exactly 8 pixel wide frame puts this divider on the left outline, so only the arrow cells
  // show; a wider one keeps a list area to its left.
  const int a = r - kArrowColumn;
  GraphicsKit& gk = ed.gk;
  draw_rect(gk, layer, l, t, r, b, kColourWhite);
  draw_line(gk, layer, a, t, a, b, kColourWhite);
  draw_line(gk, layer, a, t + kArrowColumn, r, t + kArrowColumn, kColourWhite);
  draw_line(gk, layer, a, b - kArrowColumn, r, b - kArrowColumn, kColourWhite);
  // Each arrowhead is two strokes meeting on column r - 4, the middle of the r - 8..r cell; the
  // lower pair mirrors the upper one from the bottom edge.
  draw_line(gk, layer, r - 7, t + 5, r - 4, t + 2, kColourWhite);
  draw_line(gk, layer, r - 1, t + 5, r - 4, t + 2, kColourWhite);
  draw_line(gk, layer, r - 7, b - 5, r - 4, b - 2, kColourWhite);
  draw_line(gk, layer, r - 1, b - 5, r - 4, b - 2, kColourWhite);
}

void draw_dialog_panel(Editor& ed, const DialogPanel& panel, const std::string& title, int title_x,
                       int title_y) {
  GraphicsKit& gk = ed.gk;
  fill_rect(gk, kUiLayer, panel.x1, panel.y1, panel.x2, panel.y2, kColourDialog);
  draw_rect(gk, kDialogLayer, panel.x1, panel.y1, panel.x2, panel.y2, kColourWhite);
  // Any negative `fill_bottom` selects the default, one row above the outline: y2 = 150 fills down
  // to 149, so the border drawn just before survives.
  const int bottom = panel.fill_bottom < 0 ? panel.y2 - 1 : panel.fill_bottom;
  fill_rect(gk, kDialogLayer, panel.x1 + 1, panel.y1 + 1, panel.x2 - 1, bottom, kColourDialog);
  draw_text(gk, kDialogLayer, title, title_x, title_y, kColourWhite);
}

PushButton ok_button(int row) { return {180, row, 230, row + 10, "  OK  ", 182, row + 2}; }
PushButton cancel_button(int row) { return {240, row, 290, row + 10, "Cancel", 243, row + 2}; }

void draw_push_button(Editor& ed, const PushButton& button) {
  draw_rect(ed.gk, kDialogLayer, button.x1, button.y1, button.x2, button.y2, kColourWhite);
  draw_text(ed.gk, kDialogLayer, button.label, button.label_x, button.label_y, kColourWhite);
}

// The strict comparisons must agree with the one-pixel inset in `hot_area`: a box from 180 to 230
// reacts at 181..229 in both. If they differed, a button could turn hot at a spot where it cannot
// arm.
bool inside_button(const PushButton& button, int x, int y) {
  return button.x1 < x && x < button.x2 && button.y1 < y && y < button.y2;
}

void draw_slider_track(Editor& ed, const Slider& slider) {
  draw_line(ed.gk, kDialogLayer, kSliderLeft, slider.track_row, kSliderRight, slider.track_row,
            kColourWhite);
}

void draw_slider_thumb(Editor& ed, const Slider& slider, int column) {
  draw_rect(ed.gk, kDialogLayer, column - 1, slider.track_row - 2, column + 1, slider.track_row + 2,
            kColourWhite);
}

bool inside_slider(const Slider& slider, int x, int y) {
  return kSliderLeft <= x && x <= kSliderRight && slider.track_row - 2 <= y &&
         y <= slider.track_row + 2;
}

DialogPointer read_dialog_pointer(Editor& ed) {
  DialogPointer in;
  in.x = read_mouse_x(ed.gk);
  in.y = read_mouse_y(ed.gk);
  in.left = mouse_left_down(ed.gk) != 0;
  ed.st.pointer_x = in.x;
  ed.st.pointer_y = in.y;
  // A held button is stored as -1 here, while `sample_pointer` stores 1 for left alone, so a test
  // for == 1 misses a press recorded by this function. The right button is not read.
  ed.st.mouse_buttons = in.left ? -1 : 0;
  return in;
}

HotArea hot_area(int control, const PushButton& button) {
  return {control, button.x1 + 1, button.y1 + 1, button.x2 - 1, button.y2 - 1};
}

HotArea hot_area(int control, const Slider& slider) {
  return {control, kSliderLeft, slider.track_row - 2, kSliderRight, slider.track_row + 2};
}

int control_under(std::span<const HotArea> areas, int x, int y) {
  for (const HotArea& a : areas)
    if (inside(a, x, y)) return a.control;
  return 0;
}

// While the button is held, the hot control stays latched even if the pointer leaves it. A release
// clears it and picks again at once, before the comparison with `before`: released over the same
// control, 1 goes to 0 and back to 1, and `armed` survives for `run_push_button` to act on;
// released over control 2, it ends as 2 and is disarmed.
void update_hot_control(DialogControls& controls, const DialogPointer& in, int under_pointer) {
  const int before = controls.hot;
  if (!in.left) controls.hot = 0;
  if (controls.hot == 0) controls.hot = under_pointer;
  if (controls.hot != before) controls.armed = false;
}

// Needs `update_hot_control` to have run first in the same pass with the same sample. Dragging off
// a held button disarms it, and dragging back arms it again, because it is still hot.
bool run_push_button(Editor& ed, DialogControls& controls, int control, const PushButton& button,
                     const DialogPointer& in) {
  const bool hot = controls.hot == control && button.live;
  draw_text(ed.gk, kDialogLayer, button.label, button.label_x, button.label_y,
            hot ? kColourHighlight : kColourWhite);
  if (!hot) return false;
  const bool over = inside_button(button, in.x, in.y);
  if (over && in.left) controls.armed = true;
  if (!over) controls.armed = false;
  // Armed with the button now up means this is the releasing pass; clearing the flag makes one
  // press act once.
  if (!controls.armed || in.left) return false;
  controls.armed = false;
  return true;
}

// The press must start on the narrow strip that makes the slider hot, but may then wander through
// the taller band. Leaving the band only pauses the drag, since the slider stays hot until
// release.
bool slider_drags(const DialogControls& controls, int control, const Slider& slider,
                  const DialogPointer& in) {
  return controls.hot == control && in.left && kSliderLeft <= in.x && in.x <= kSliderRight &&
         slider.band_top <= in.y && in.y <= slider.band_bottom;
}

std::string label_number(float value) {
  // Catches negative zero too, which would otherwise print as "-0".
  if (value == 0) return "0";
  // Room for the longest case: a float has at most 39 digits before the point, plus sign, point
  // and 9 decimals.
  char text[64];
  // The fewest decimals that give the value back.
  for (int decimals = 0; decimals <= 9; ++decimals) {
    // For 0.25 the tries are "0", "0.2" and "0.25"; only the last reads back equal. If none does,
    // the text with 9 decimals is kept.
    std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
    if (std::strtof(text, nullptr) == value) break;
  }
  std::string s = text;
  // Steps past a minus sign, so -0.5 becomes "-.5"; a value such as 10.5 has no leading zero and
  // is left alone.
  const size_t zero = s[0] == '-' ? 1 : 0;
  if (s.size() > zero + 1 && s[zero] == '0' && s[zero + 1] == '.') s.erase(zero, 1);
  return s;
}
