// The previous and next frame buttons and the "Frame: " number.
#include "shell/frame_buttons.h"

#include <algorithm>
#include <string>

#include "core/view.h"
#include "core/zones.h"

void frame_button_press(Editor& ed, int zone) {
  const EditorState& st = ed.st;
  const int x = st.pointer_x, y = st.pointer_y;
  if (!(111 < y && y < 119)) return;
  const int frame = shown_frame(ed);
  if (zone == kZonePreviousFrame && 0 < x && x < 9 && frame > 0) {
    show_frame(ed, frame - 1);
  } else if (zone == kZoneNextFrame && 18 < x && x < 27 && frame < kFrameCount - 1) {
    show_frame(ed, frame + 1);
  }
}

int shown_frame(const Editor& ed) {
  return ed.st.selection_active == 1 ? ed.st.underlying_frame : ed.st.current_frame;
}

// While a selection floats the frame under it changes, so the lifted pixels travel.
void show_frame(Editor& ed, int frame) {
  EditorState& st = ed.st;
  int& shown = st.selection_active == 1 ? st.underlying_frame : st.current_frame;
  shown = std::clamp(frame, 0, kFrameCount - 1);
  show_frame_number(ed, shown);
  redraw_canvas_view(ed);
}
