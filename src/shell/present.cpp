// The compose-and-show step at the end of every main-loop pass.
#include "shell/present.h"
#include "tools/ants.h"

void present_screen(Editor& ed) {
  copy_layer(ed.gk, kUiLayer, kComposeLayer);
  // The ants go on the compose page only, and wait while the outline is stale.
  if (ed.st.selection_active == 1 && ed.outline.outline_dirty == 0) draw_ants_overlay(ed);
  const bool magnifier =
      ed.st.current_tool == Tool::Zoom && ed.st.pointer_x < 100 && ed.st.pointer_y < 100;
  stamp_block(ed.gk, kComposeLayer, ed.st.pointer_x, ed.st.pointer_y,
              ed.bitmaps.pointer_images[magnifier ? 1 : 0]);
  copy_layer(ed.gk, kComposeLayer, kScreenLayer);
}
