// The document reset and the pointer sample.
#include "core/editor.h"

#include <string>

void document_reset(Editor& ed) {
  // Layers 4 to 10 hold frames 0 to 41; the work cells in layers 11 and 12 keep their pixels.
  for (int layer = 4; layer <= 10; ++layer) clear_layer(ed.gk, layer);
  for (auto& kind : ed.data.boxes) kind.fill(BoxRecord{});
  ed.st.current_frame = 0;
  ed.st.behaviour_list_scroll = 0;
  ed.st.behaviour_count = 0;
  GameData& d = ed.data;
  for (int b = 0; b < kBehaviourRows; ++b) {
    d.behaviour_text_a[b].clear();
    d.behaviour_text_b[b].clear();
    for (auto& extra : d.behaviour_extra) extra[b] = 0;
    d.behaviour_step_count[b] = 0;
    for (int k = 0; k < kStepRows; ++k) {
      // Frame 0 is a real frame, so an empty step is marked with -1.
      d.step_frame[k][b] = -1;
      d.step_move_a[k][b] = 0;
      d.step_move_b[k][b] = 0;
    }
  }
  // Starts at 1, so slot 0 keeps its value.
  for (int i = 1; i < kNameSlots; ++i) d.named_values[i] = 0;
  set_text_background_on(ed.gk);
  draw_text(ed.gk, kUiLayer, "Frame: ", 39, 112, kColourWhite);
  // The blank wipes the second digit of a frame number shown before New.
  draw_text(ed.gk, kUiLayer, "0 ", 90, 112, kColourWhite);
  set_text_background_off(ed.gk);
}

void sample_pointer(Editor& ed) {
  ed.st.pointer_x = read_mouse_x(ed.gk);
  ed.st.pointer_y = read_mouse_y(ed.gk);
  const bool left = mouse_left_down(ed.gk) != 0, right = mouse_right_down(ed.gk) != 0;
  // Both buttons together give 3, so a test for exactly 1, as in the confirm boxes, ignores that
  // press.
  ed.st.mouse_buttons = (left ? 1 : 0) | (right ? 2 : 0);
}
