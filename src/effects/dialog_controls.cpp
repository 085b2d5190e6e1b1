// Not built yet: every operation here does nothing.
#include "effects/dialog_controls.h"

// Drawing leaves the layers unchanged, and the hit tests and button rule answer false for any
// pointer position.
void draw_rect_lines(Editor&, int, float, float, float, float, float) {}
void draw_arrow_frame(Editor&, int, float, float, float, float) {}
void draw_dialog_panel(Editor&, const DialogPanel&, const std::string&, int, int) {}
void draw_push_button(Editor&, const PushButton&) {}
bool inside_button(const PushButton&, int, int) { return false; }
bool inside_slider(const Slider&, int, int) { return false; }
// The caller's hot and armed fields stay as they were.
bool update_push_button(Editor&, DialogInput&, int, const PushButton&) { return false; }
