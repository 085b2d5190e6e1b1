// The line, rectangle, ellipse and polygon tools, their drawing routines and the options panel.
#pragma once

#include "editor/editor.h"
#include "tools/draw_modes.h"

void shape_line(Editor& ed);
void shape_rectangle(Editor& ed);
void shape_ellipse(Editor& ed);
void shape_polygon(Editor& ed);
void draw_thick_line(Editor& ed, int cell, PointF a, PointF b, int colour, int width);
void draw_bordered_rectangle(Editor& ed, int cell, float x1, float y1, float x2, float y2,
                             int fill_colour, int border_colour, int width);
void draw_bordered_ellipse(Editor& ed, int cell, float x1, float y1, float x2, float y2,
                           int fill_colour, int border_colour, int width);
void draw_options_panel(Editor& ed);
void pick_line_width(Editor& ed);
void pick_border_colour(Editor& ed);
void toggle_filled(Editor& ed);
void toggle_border(Editor& ed);
void toggle_closed(Editor& ed);
