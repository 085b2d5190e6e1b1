// The canvas view as the features see it: the magnified view of the shown frame on the UI page,
// the view rectangle of a cell, the frame number and the dialog compose.
#include "core/view.h"

#include "core/cells.h"
#include "core/view_aid_drawing.h"
#include "core/view_map.h"
#include "core/view_overlays.h"

namespace {

constexpr int kViewX = 1, kViewY = 1;

bool shows_a_cell(int cell) { return cell >= 0 && cell <= kScratchCell; }

void stamp_view(Editor& ed) {
  stamp_block_scaled(ed.gk, kUiLayer, kViewX, kViewY, ed.big_buffer, kViewPixels, kViewPixels);
}

}  // namespace

void grab_view_rect_at(Editor& ed, int layer, int corner_x, int corner_y) {
  const ViewRect r = view_rect_at(ed, corner_x, corner_y);
  grab_block(ed.gk, layer, r.x1, r.y1, r.x2, r.y2, ed.big_buffer);
}

void grab_view_rect(Editor& ed, int cell) {
  locate_frame(ed, cell);
  grab_view_rect_at(ed, ed.st.cell_layer, ed.st.cell_x, ed.st.cell_y);
}

void redraw_canvas_view(Editor& ed) {
  const bool floating = ed.st.selection_active == 1;
  if (floating && shows_a_cell(ed.st.underlying_frame)) {
    grab_view_rect(ed, ed.st.underlying_frame);
    lay_onion_skin(ed, ed.st.underlying_frame);  // under the lifted pixels, which cover it
    lay_reference_picture(ed);
    set_stamp_solid(ed.gk);
    stamp_view(ed);
  }
  if (shows_a_cell(ed.st.current_frame)) {
    grab_view_rect(ed, ed.st.current_frame);
    if (floating) {
      set_stamp_transparent(ed.gk);  // only the lifted pixels cover the frame beneath
    } else {
      lay_onion_skin(ed, ed.st.current_frame);
      lay_reference_picture(ed);
      set_stamp_solid(ed.gk);
    }
    stamp_view(ed);
    lay_view_aids(ed);
  } else {
    fill_rect(ed.gk, kUiLayer, kViewX, kViewY, kViewX + 99, kViewY + 99, kColourEmpty);
  }
  set_stamp_transparent(ed.gk);
}

void show_frame_number(Editor& ed, int frame) {
  // A number that is no frame (an unset step while playing) shows as "--", as the step list does.
  std::string number = frame >= 0 && frame < kFrameCount ? std::to_string(frame) : "--";
  if (number.size() == 1) number += ' ';  // wipes the second digit of a previous number
  set_text_background_on(ed.gk);
  draw_text(ed.gk, kUiLayer, "Frame: ", 39, 112, kColourWhite);
  draw_text(ed.gk, kUiLayer, number, 90, 112, kColourWhite);
  set_text_background_off(ed.gk);
}

void compose_dialog(Editor& ed) {
  copy_layer(ed.gk, kUiLayer, kComposeLayer);
  copy_layer_transparent(ed.gk, kDialogLayer, kComposeLayer);
  stamp_block(ed.gk, kComposeLayer, ed.st.pointer_x, ed.st.pointer_y, ed.bitmaps.pointer_images[0]);
  copy_layer(ed.gk, kComposeLayer, kScreenLayer);
}

std::string padded_number(int value) {
  std::string text = std::to_string(value);
  if (text.size() < 3) text.append(3 - text.size(), ' ');
  return text;
}
