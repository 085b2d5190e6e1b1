// The previous and next frame buttons and the "Frame: " number.
#include <string>

#include "editor/canvas_view.h"
#include "editor/hot_zones.h"

void show_frame_number(Editor& ed, int frame) {
  // A number that is no frame (an unset step while playing) shows as "--", as the step list does.
  std::string number = frame >= 0 && frame < kFrameCount ? std::to_string(frame) : "--";
  if (number.size() == 1) number += ' ';  // wipes the second digit of a previous number
  set_text_background_on(ed.gk);
  draw_text(ed.gk, kUiLayer, "Frame: ", 39, 112, kColourWhite);
  draw_text(ed.gk, kUiLayer, number, 90, 112, kColourWhite);
  set_text_background_off(ed.gk);
}

// While a selection floats the buttons move the frame under it, so the lifted pixels travel.
void frame_button_press(Editor& ed, int zone) {
  EditorState& st = ed.st;
  const int x = st.pointer_x, y = st.pointer_y;
  if (!(111 < y && y < 119)) return;
  int& frame = st.selection_active == 1 ? st.underlying_frame : st.current_frame;
  if (zone == kZonePreviousFrame && 0 < x && x < 9 && frame > 0) {
    --frame;
  } else if (zone == kZoneNextFrame && 18 < x && x < 27 && frame < kFrameCount - 1) {
    ++frame;
  } else {
    return;
  }
  show_frame_number(ed, frame);
  redraw_canvas_view(ed);
}
