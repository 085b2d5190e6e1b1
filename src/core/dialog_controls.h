// The look and input scheme shared by the modal dialogs, and two drawing helpers.
//
// A dialog is drawn once on the cleared dialog page (layer 3) and then runs passes until it
// ends. Each pass:
//   1. the dialog's own work (a preview row, a preview redraw);
//   2. `read_dialog_pointer` samples the pointer and the left button once;
//   3. `compose_dialog` (view.h) shows the UI page with the dialog page laid over it and the
//      pointer; input changes at this frame end, so steps 4 to 6 use the sample of step 2;
//   4. `update_hot_control` with the control under the sampled pointer (`control_under`);
//   5. `run_push_button` for each button, which redraws its label and says when it acts;
//   6. `slider_drags` for each slider, true while it should take its value from the pointer.
//
// Controls are numbered by the dialog (1, 2, ...; 0 means none).
#pragma once

#include <span>
#include <string>

#include "core/editor.h"

// The outline of the rectangle with corners (x1, y1) and (x2, y2) in any order, as four clipped
// lines: top, left, right, bottom. Values are rounded halves to even.
void draw_rect_lines(Editor& ed, int layer, float x1, float y1, float x2, float y2, float colour);
// A box with an arrow column at its right (x2 - 8..x2), an up arrow cell at the top and a down
// arrow cell at the bottom, all colour 15: a value spinner when 8 pixels wide, else a list box.
void draw_arrow_frame(Editor& ed, int layer, float x1, float y1, float x2, float y2);

// A panel: its rectangle filled with 112 on the UI page; on the dialog page outlined in 15 and
// filled with 112 inside down to `fill_bottom` (the rectangle's inside when -1); below that the
// dialog page stays 0 and shows the UI page's fill. The title is drawn in 15.
struct DialogPanel {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int fill_bottom = -1;
};
void draw_dialog_panel(Editor& ed, const DialogPanel& panel, const std::string& title, int title_x,
                       int title_y);

// A push button: an outline box in 15 with its label inside, drawn in 47 while the button is
// the hot control. It reacts to pointer positions strictly inside its box and acts on a
// release over it after a press over it. An inert button (`live` false) neither arms nor acts
// and keeps its label in 15.
struct PushButton {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::string label;
  int label_x = 0, label_y = 0;
  bool live = true;
};
// The standard pair of the dialogs, 51 x 11 pixels on button row b.
PushButton ok_button(int row);      // (180, b)-(230, b + 10), "  OK  " at (182, b + 2)
PushButton cancel_button(int row);  // (240, b)-(290, b + 10), "Cancel" at (243, b + 2)
void draw_push_button(Editor& ed, const PushButton& button);
bool inside_button(const PushButton& button, int x, int y);

// A horizontal slider: the track line x 183..283 on `track_row`, a 3 x 5 thumb box centred on
// the track at the thumb's column. It is hot for pointers at x 183..283 within two rows of the
// track, and takes values from the pointer while its press is held anywhere in x 183..283 and
// rows band_top..band_bottom.
struct Slider {
  int track_row = 0;
  int band_top = 0, band_bottom = 0;
};
constexpr int kSliderLeft = 183, kSliderRight = 283;
void draw_slider_track(Editor& ed, const Slider& slider);
void draw_slider_thumb(Editor& ed, const Slider& slider, int column);
bool inside_slider(const Slider& slider, int x, int y);

// The pointer and left button of one pass, also stored in pointer_x, pointer_y and
// mouse_buttons (the button as -1 held, 0 up).
struct DialogPointer {
  int x = 0, y = 0;
  bool left = false;
};
DialogPointer read_dialog_pointer(Editor& ed);

// A control's hot area, corners inclusive. The areas of one dialog do not overlap.
struct HotArea {
  int control = 0;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
HotArea hot_area(int control, const PushButton& button);  // strictly inside the box
HotArea hot_area(int control, const Slider& slider);      // x 183..283, track row -2..+2
// The control whose area holds (x, y), or 0.
int control_under(std::span<const HotArea> areas, int x, int y);

// The hot control of a dialog and the armed flag of its buttons.
struct DialogControls {
  int hot = 0;
  bool armed = false;
};
// With the button up there is no hot control; while there is none, the control under the
// pointer (0 for none) becomes hot. A change of hot control disarms, so a release over one
// button never completes a press begun on another.
void update_hot_control(DialogControls& controls, const DialogPointer& in, int under_pointer);
// The button rule for `button` numbered `control`: redraws its label and returns true in the
// pass it acts.
bool run_push_button(Editor& ed, DialogControls& controls, int control, const PushButton& button,
                     const DialogPointer& in);
// True when slider `control` is hot, the button is held and the pointer is at x 183..283 and in
// the slider's drag band.
bool slider_drags(const DialogControls& controls, int control, const Slider& slider,
                  const DialogPointer& in);

// A number the way the dialogs' labels write it: the shortest decimal form, no sign position,
// no leading zero before the point (0.25 is ".25", 5 is "5").
std::string label_number(float value);
