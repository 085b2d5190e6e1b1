// Lays the view aids that are on (core/view_aids.h) over the view just redrawn on the UI page.
#pragma once

#include "core/editor.h"
#include "core/view_map.h"

// With the onion skin on: the empty pixels of the view rectangle of `frame` just grabbed into
// big_buffer take its neighbours' darkened pixels (the previous frame's where both are painted).
void lay_onion_skin(Editor& ed, int frame);
// On the view just stamped: the checks where its pixel is still empty; then, from zoom 4 up, the
// grid; then the boxes' outlines and the mirror's middle line. Nothing when none is on.
void lay_view_aids(Editor& ed);
