// The line, rectangle, ellipse and polygon tools, and their drawing routines.
#pragma once

#include "core/canvas_position.h"
#include "core/editor.h"

void shape_line(Editor& ed);
void shape_rectangle(Editor& ed);
void shape_ellipse(Editor& ed);
void shape_polygon(Editor& ed);
// Draws nothing when a equals b or the width is 0, as with a switched-off border.
void draw_thick_line(Editor& ed, int cell, PointF a, PointF b, int colour, int width);
// Corners may come in either order: from 10 to 20, width 4 paints 8 to 22 and fills 12 to 18.
void draw_bordered_rectangle(Editor& ed, int cell, float x1, float y1, float x2, float y2,
                             int fill_colour, int border_colour, int width);
// At width 0 the fill colour covers the whole ellipse, and a flat one draws nothing.
void draw_bordered_ellipse(Editor& ed, int cell, float x1, float y1, float x2, float y2,
                           int fill_colour, int border_colour, int width);
