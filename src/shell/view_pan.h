// Panning the canvas view by hand: Space held with a left drag, or a middle-button drag, that
// begins over the view. The frame point under the pointer when the drag began stays under it,
// within the scroll's bounds, until the drag ends.
#pragma once

#include "core/editor.h"

// Once a pass, before the press is latched. A left press that pans is used up: nothing is
// painted or chosen while it lasts, even once Space is let go.
void pan_view(Editor& ed);
