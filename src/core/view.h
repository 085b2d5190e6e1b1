// The canvas view as the features see it: what they call after changing a frame, and the view
// rectangle of a cell that the dialogs show.
#pragma once

#include <string>

#include "core/editor.h"
#include "core/view_rect.h"

// Shows the current frame (over the underlying one while a selection floats) in the view.
void redraw_canvas_view(Editor& ed);
// Grabs the view rectangle of `cell` (corners rounded separately) into big_buffer.
void grab_view_rect(Editor& ed, int cell);
// The same for the cell whose corner is (corner_x, corner_y) in `layer`, without locating it.
void grab_view_rect_at(Editor& ed, int layer, int corner_x, int corner_y);
// Prints "Frame: " and the number (or "--" for no frame) under the view.
void show_frame_number(Editor& ed, int frame);
// Puts the dialog page over the UI page with the pointer, on the screen.
void compose_dialog(Editor& ed);
// A number of the colour line: decimal, right-padded with blanks to three characters.
std::string padded_number(int value);
