// The hit box dialog: one frame at its true size, its two attack boxes and two hit boxes drawn
// over it, the frame buttons, the box row with the value fields, and the drag that places the
// selected box. Every edit goes to a copy of all boxes; only OK writes it back.
#include "gamedata/hit_boxes.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/cells.h"
#include "core/view.h"
#include "gamedata/dialog_pass.h"
#include "gamedata/number_field.h"

namespace {

// Top-left corner of the frame picture on the dialog page; box corners are relative to it.
constexpr int kPictureX = 185, kPictureY = 27;

enum Zone {
  kNoZone = 0,
  kCancelZone = 1,
  kOkZone = 2,
  kPreviousZone = 4,
  kNextZone = 5,
  kFirstBoxZone = 6,  // 6..9 choose the boxes 0..3
  kPictureZone = 10,
};

struct ZoneArea {
  int zone, x1, y1, x2, y2;
};
constexpr std::array<ZoneArea, 9> kZoneAreas{{
    {kCancelZone, 240, 183, 290, 193},
    {kOkZone, 180, 183, 230, 193},
    {kPreviousZone, 184, 131, 193, 139},
    {kNextZone, 194, 131, 203, 139},
    {kFirstBoxZone + 0, 184, 151, 237, 159},
    {kFirstBoxZone + 1, 239, 151, 303, 159},
    {kFirstBoxZone + 2, 184, 172, 237, 180},
    {kFirstBoxZone + 3, 239, 172, 303, 180},
    {kPictureZone, 184, 26, 285, 127},
}};

// Where each box's label and value field sit in the box row.
struct BoxRowPlace {
  const char* label;
  int label_x, y, field_x;
};
constexpr std::array<BoxRowPlace, 4> kBoxRow{{
    {"1:", 183, 152, 203},
    {"2:", 239, 152, 259},
    {"1:", 183, 173, 203},
    {"2:", 239, 173, 259},
}};

struct HitBoxDialog {
  FrameBoxes work_boxes{};
  int dialog_frame = 0;
  int selected_box = 0;
  std::array<std::string, 4> value_fields;
  ZoneLatch latch;
  int drag_started = 0;
  int key_held = 0;
  bool done = false;
};

BoxRecord& selected(HitBoxDialog& d) { return d.work_boxes[d.selected_box][d.dialog_frame]; }

bool inside_zone(const ZoneArea& a, int x, int y) {
  return strictly_inside(x, y, a.x1, a.y1, a.x2, a.y2);
}

const ZoneArea& area_of(int zone) {
  return *std::find_if(kZoneAreas.begin(), kZoneAreas.end(),
                       [zone](const ZoneArea& a) { return a.zone == zone; });
}

int zone_under(int x, int y) {
  for (const ZoneArea& a : kZoneAreas)
    if (inside_zone(a, x, y)) return a.zone;
  return kNoZone;
}

// The frame the dialog opens on. A floating selection is edited as cell 45, which has no boxes:
// the boxes belong to the frame under it, so that is the frame shown and edited.
int opening_frame(const Editor& ed) {
  const int frame =
      ed.st.current_frame < kFrameCount ? ed.st.current_frame : ed.st.underlying_frame;
  return std::clamp(frame, 0, kFrameCount - 1);
}

// The frame as the canvas view shows it: with a floating selection over its frame, the
// floating pixels lie over the picture too, so the boxes can be placed on what the user sees.
void stamp_picture(Editor& ed, const HitBoxDialog& d) {
  locate_frame(ed, d.dialog_frame);
  grab_block(ed.gk, ed.st.cell_layer, ed.st.cell_x, ed.st.cell_y, ed.st.cell_x + 99,
             ed.st.cell_y + 99, ed.big_buffer);
  stamp_block(ed.gk, kDialogLayer, kPictureX, kPictureY, ed.big_buffer);
  if (ed.st.current_frame != kFloatingCell || d.dialog_frame != ed.st.underlying_frame) return;
  set_stamp_transparent(ed.gk);
  locate_frame(ed, kFloatingCell);
  grab_block(ed.gk, ed.st.cell_layer, ed.st.cell_x, ed.st.cell_y, ed.st.cell_x + 99,
             ed.st.cell_y + 99, ed.big_buffer);
  stamp_block(ed.gk, kDialogLayer, kPictureX, kPictureY, ed.big_buffer);
}

void draw_box_outline(Editor& ed, const BoxRecord& box, int colour) {
  const int x0 = box.x0 + kPictureX, y0 = box.y0 + kPictureY;
  const int x1 = box.x1 + kPictureX, y1 = box.y1 + kPictureY;
  draw_line(ed.gk, kDialogLayer, x0, y0, x1, y0, colour);
  draw_line(ed.gk, kDialogLayer, x0, y0, x0, y1, colour);
  draw_line(ed.gk, kDialogLayer, x1, y0, x1, y1, colour);
  draw_line(ed.gk, kDialogLayer, x0, y1, x1, y1, colour);
}

// Repaints the picture (which also erases the old outlines), the frame number, the boxes in
// use and the box row with the selected box's label highlighted.
void redraw(Editor& ed, const HitBoxDialog& d) {
  set_stamp_solid(ed.gk);
  stamp_picture(ed, d);
  set_stamp_transparent(ed.gk);
  fill_rect(ed.gk, kDialogLayer, 208, 131, 299, 140, kColourDialog);
  draw_text(ed.gk, kDialogLayer, "Frame: " + std::to_string(d.dialog_frame), 208, 131,
            kColourWhite);
  for (int q = 0; q < 4; ++q) {
    const BoxRecord& box = d.work_boxes[q][d.dialog_frame];
    if (box.value != 0)
      draw_box_outline(ed, box, q == d.selected_box ? kColourHighlight : kColourWhite);
  }
  set_text_background_off(ed.gk);
  draw_text(ed.gk, kDialogLayer, "1:     2:", 183, 152, kColourWhite);
  draw_text(ed.gk, kDialogLayer, "1:     2:", 183, 173, kColourWhite);
  set_text_background_on(ed.gk);
  const BoxRowPlace& place = kBoxRow[d.selected_box];
  draw_text(ed.gk, kDialogLayer, place.label, place.label_x, place.y, kColourHighlight);
  draw_text(ed.gk, kDialogLayer, d.value_fields[d.selected_box], place.field_x, place.y,
            kColourWhite);
}

void draw_dialog(Editor& ed, const HitBoxDialog& d) {
  clear_layer(ed.gk, kDialogLayer);
  // Empty pixels of the picture are 0 on the dialog page and show the UI page through.
  fill_rect(ed.gk, kUiLayer, 170, 12, 300, 198, kColourDialog);
  draw_rect(ed.gk, kDialogLayer, 170, 12, 300, 198, kColourWhite);
  fill_rect(ed.gk, kDialogLayer, 171, 13, 299, 197, kColourDialog);
  draw_text(ed.gk, kDialogLayer, "Hit Boxes:", 192, 14, kColourWhite);
  draw_rect(ed.gk, kDialogLayer, 240, 183, 290, 193, kColourWhite);
  draw_text(ed.gk, kDialogLayer, "Cancel", 242, 185, kColourWhite);
  draw_rect(ed.gk, kDialogLayer, 180, 183, 230, 193, kColourWhite);
  draw_text(ed.gk, kDialogLayer, "  OK  ", 182, 185, kColourWhite);
  draw_text(ed.gk, kDialogLayer, "Attack Boxes:", 184, 142, kColourWhite);
  draw_text(ed.gk, kDialogLayer, "1:     2:", 183, 152, kColourWhite);
  draw_text(ed.gk, kDialogLayer, "Hit Boxes:", 184, 163, kColourWhite);
  draw_text(ed.gk, kDialogLayer, "1:     2:", 183, 173, kColourWhite);
  stamp_picture(ed, d);
  draw_rect(ed.gk, kDialogLayer, 184, 26, 285, 127, kColourWhite);
  draw_text(ed.gk, kDialogLayer, "1:", 183, 152, kColourHighlight);
  for (int q = 0; q < 4; ++q) {
    const BoxRowPlace& place = kBoxRow[q];
    if (q > 0) draw_text(ed.gk, kDialogLayer, place.label, place.label_x, place.y, kColourWhite);
    draw_text(ed.gk, kDialogLayer, d.value_fields[q], place.field_x, place.y, kColourWhite);
  }
}

void draw_frame_button(Editor& ed, int zone, int colour) {
  const ZoneArea& a = area_of(zone);
  draw_rect(ed.gk, kDialogLayer, a.x1, a.y1, a.x2, a.y2, colour);
  const int tip = zone == kPreviousZone ? 186 : 201, tail = zone == kPreviousZone ? 191 : 196;
  draw_line(ed.gk, kDialogLayer, tip, 135, tail, 133, colour);
  draw_line(ed.gk, kDialogLayer, tip, 135, tail, 137, colour);
}

int latched_colour(const HitBoxDialog& d, int zone) {
  return d.latch.hot_zone == zone ? kColourHighlight : kColourWhite;
}

bool released(HitBoxDialog& d, int zone, const PassInput& in) {
  return released_over(d.latch, zone, inside_zone(area_of(zone), in.x, in.y), in.left);
}

void buttons(Editor& ed, HitBoxDialog& d, const PassInput& in) {
  draw_text(ed.gk, kDialogLayer, "Cancel", 242, 185, latched_colour(d, kCancelZone));
  if (released(d, kCancelZone, in)) d.done = true;
  draw_text(ed.gk, kDialogLayer, "  OK  ", 182, 185, latched_colour(d, kOkZone));
  if (released(d, kOkZone, in)) {
    redraw_canvas_view(ed);
    ed.data.boxes = d.work_boxes;
    d.done = true;
  }
  draw_rect(ed.gk, kDialogLayer, 184, 26, 285, 127, kColourWhite);
  draw_frame_button(ed, kPreviousZone, latched_colour(d, kPreviousZone));
  if (released(d, kPreviousZone, in)) {
    if (d.dialog_frame > 0) --d.dialog_frame;
    redraw(ed, d);
  }
  draw_frame_button(ed, kNextZone, latched_colour(d, kNextZone));
  if (released(d, kNextZone, in)) {
    if (d.dialog_frame < kFrameCount - 1) ++d.dialog_frame;
    redraw(ed, d);
  }
  for (int q = 0; q < 4; ++q) {
    if (!released(d, kFirstBoxZone + q, in)) continue;
    selected(d).value = field_number(d.value_fields[d.selected_box]);
    d.selected_box = q;
    redraw(ed, d);
  }
}

// The first pass of a press on the picture sets the selected box's first corner, every later
// pass its second; outside the picture nothing moves, so a drag may leave and come back.
void picture_drag(Editor& ed, HitBoxDialog& d, const PassInput& in) {
  if (d.latch.hot_zone != kPictureZone || !inside_zone(area_of(kPictureZone), in.x, in.y)) return;
  if (!in.left) {
    d.drag_started = 0;
    return;
  }
  BoxRecord& box = selected(d);
  if (d.drag_started == 0) {
    box.x0 = in.x - kPictureX;
    box.y0 = in.y - kPictureY;
    d.drag_started = 1;
  } else {
    box.x1 = in.x - kPictureX;
    box.y1 = in.y - kPictureY;
  }
  redraw(ed, d);
}

// Digits shift into the selected field; a new digit is taken only once Esc, the digit row,
// minus, equals, Backspace and left bracket are all up again.
void typed_digits(Editor& ed, HitBoxDialog& d, const PassInput& in) {
  if (d.key_held == 0) {
    for (int code = 2; code <= 11; ++code) {
      if (!in.keys[code]) continue;
      std::string& field = d.value_fields[d.selected_box];
      field = shift_digit_in(field, digit_of_scan_code(code));
      selected(d).value = field_number(field);
      d.key_held = 1;
      redraw(ed, d);
    }
  }
  if (d.key_held == 1) {
    d.key_held = in.keys[26] ? 1 : 0;
    for (int code = 1; code <= 15; ++code)
      if (in.keys[code]) d.key_held = 1;
  }
}

void run_pass(Editor& ed, HitBoxDialog& d) {
  PassInput in = sample_pass_input(ed.gk);
  ed.st.pointer_x = in.x;
  ed.st.pointer_y = in.y;
  ed.st.mouse_buttons = in.left ? 1 : 0;
  compose_dialog(ed);
  read_pass_keys(ed.gk, in);
  update_latch(d.latch, in.left, zone_under(in.x, in.y));
  if (d.latch.hot_zone == kNoZone) d.drag_started = 0;
  buttons(ed, d, in);
  if (d.done) return;
  picture_drag(ed, d, in);
  typed_digits(ed, d, in);
}

}  // namespace

void hit_box_dialog(Editor& ed) {
  HitBoxDialog d;
  set_text_background_on(ed.gk);
  d.work_boxes = ed.data.boxes;
  d.dialog_frame = opening_frame(ed);
  for (int q = 0; q < 4; ++q)
    d.value_fields[q] = two_char_text(d.work_boxes[q][d.dialog_frame].value);
  draw_dialog(ed, d);
  redraw(ed, d);
  while (!d.done) run_pass(ed, d);
  set_text_background_off(ed.gk);
}
