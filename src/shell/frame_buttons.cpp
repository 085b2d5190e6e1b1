// The previous and next frame buttons and the "Frame: " number.
#include "shell/frame_buttons.h"

#include <string>

#include "core/view.h"
#include "shell/hot_zones.h"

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
