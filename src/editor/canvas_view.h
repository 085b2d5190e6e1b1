// The magnified canvas view, zoom, the scroll bars, the frame buttons, play, the marching ants,
// the palette, the tool strip and the sub-tool grid.
#pragma once

#include <string>

#include "editor/editor.h"

int view_size(const Editor& ed);  // S = 100 \ zoom
void redraw_canvas_view(Editor& ed);
void draw_scroll_bars(Editor& ed);
void clamp_scroll(Editor& ed);
void zoom_in_at(Editor& ed);
void zoom_out_at(Editor& ed);
void show_frame_number(Editor& ed, int frame);
void play_frames(Editor& ed, int mode);  // 1 current behaviour, 2 all frames
void draw_ants_overlay(Editor& ed);
void rebuild_ants_image(Editor& ed);
void draw_palette(Editor& ed);
void draw_sub_tool_grid(Editor& ed);
void draw_tool_strip(Editor& ed);
// Grabs the view rectangle of `cell` (corners rounded separately) into big_buffer.
void grab_view_rect(Editor& ed, int cell);
// The same for the cell whose corner is (corner_x, corner_y) in `layer`, without locating it.
void grab_view_rect_at(Editor& ed, int layer, int corner_x, int corner_y);
// A number of the colour line: decimal, right-padded with blanks to three characters.
std::string padded_number(int value);

// Zone handlers of the main loop.
void scroll_arrow_press(Editor& ed, int zone);   // zones 2, 3, 11, 13
void scroll_trough_press(Editor& ed, int zone);  // zones 12, 14
void frame_button_press(Editor& ed, int zone);   // zones 4, 5
void palette_press(Editor& ed);                  // zone 15
void sub_tool_press(Editor& ed);                 // zone 8
