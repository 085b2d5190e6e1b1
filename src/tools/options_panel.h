// The options panel of the shape tools: the width list, the border colour palette and the check
// boxes, with the handlers of their hot zones.
#pragma once

#include "core/editor.h"

// Clears the area beside the view that the options panels share.
void clear_options_area(Editor& ed);
// Draws the shape tools' panel for the current sub-tool (the area is already clear).
void draw_shape_options(Editor& ed);
void pick_line_width(Editor& ed);
void pick_border_colour(Editor& ed);
void toggle_filled(Editor& ed);
void toggle_border(Editor& ed);
void toggle_closed(Editor& ed);
