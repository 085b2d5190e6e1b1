// Not built yet: every operation here does nothing.
#include "editor/canvas_view.h"

int view_size(const Editor& ed) { return 100 / ed.st.zoom; }
void redraw_canvas_view(Editor&) {}
void draw_scroll_bars(Editor&) {}
void clamp_scroll(Editor&) {}
void zoom_in_at(Editor&) {}
void zoom_out_at(Editor&) {}
void show_frame_number(Editor&, int) {}
void play_frames(Editor&, int) {}
void draw_ants_overlay(Editor&) {}
void rebuild_ants_image(Editor&) {}
void draw_palette(Editor&) {}
void draw_sub_tool_grid(Editor&) {}
void draw_tool_strip(Editor&) {}
void grab_view_rect(Editor&, int) {}
void scroll_arrow_press(Editor&, int) {}
void scroll_trough_press(Editor&, int) {}
void frame_button_press(Editor&, int) {}
void palette_press(Editor&) {}
void sub_tool_press(Editor&) {}
