// The commands that switch the view aids (core/view_aids.h): O steps the onion skin through off,
// the previous frame, the previous and next frames; E shows the empty pixels; G the grid. Each
// redraws the view and keeps the choice in view.ini when the run keeps one.
#pragma once

#include "core/editor.h"

void cycle_onion_skin(Editor& ed);
void toggle_empty_pixels(Editor& ed);
void toggle_grid(Editor& ed);
// The colours the aids draw with, matched once to the palette: each colour at half its
// brightness, and the two greys of the checks.
void match_view_aid_colours(Editor& ed);
