// The arrow-key nudge of the current frame.
#pragma once

#include "core/editor.h"

// Rotates the current frame (and, with a selection, the mask) by one pixel with wrap-around.
// direction: 0 left, 1 right, 2 up, 3 down.
void nudge_frame(Editor& ed, int direction);
// The arrow keys of one pass, each with its own counter: a key acts on the pass it goes down
// and then on every 10th pass while held.
void apply_arrow_keys(Editor& ed);
