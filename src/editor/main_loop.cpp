// Not built yet: every operation here does nothing.
#include "editor/main_loop.h"

void run_main_loop(Editor& ed) {
  for (;;) main_loop_pass(ed);
}
void main_loop_pass(Editor& ed) { present_screen(ed); }
void nudge_frame(Editor&, int) {}
void present_screen(Editor& ed) {
  copy_layer(ed.gk, kUiLayer, kComposeLayer);
  sample_pointer(ed);
  stamp_block(ed.gk, kComposeLayer, ed.st.pointer_x, ed.st.pointer_y, ed.bitmaps.pointer_images[0]);
  copy_layer(ed.gk, kComposeLayer, kScreenLayer);
}
