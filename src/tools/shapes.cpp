// Not built yet: every operation here does nothing.
#include "tools/shapes.h"

void shape_line(Editor&) {}
void shape_rectangle(Editor&) {}
void shape_ellipse(Editor&) {}
void shape_polygon(Editor&) {}
void draw_thick_line(Editor&, int, PointF, PointF, int, int) {}
void draw_bordered_rectangle(Editor&, int, float, float, float, float, int, int, int) {}
void draw_bordered_ellipse(Editor&, int, float, float, float, float, int, int, int) {}
void draw_options_panel(Editor&) {}
void pick_line_width(Editor&) {}
void pick_border_colour(Editor&) {}
void toggle_filled(Editor&) {}
void toggle_border(Editor&) {}
void toggle_closed(Editor&) {}
