// How a shape reaches a frame: the key colours of the scratch cell and the merge under the draw
// mode; and when a canvas tool starts.
#pragma once

#include "core/editor.h"

struct ShapeKeys {
  int fill_key = 0, border_key = 0;
};

ShapeKeys compute_shape_keys(const Editor& ed);
// Copies the scratch cell's keyed pixels into the current frame where the draw mode admits them.
void merge_scratch(Editor& ed, const ShapeKeys& keys);
// The main loop calls a canvas tool on every pass of a press, also while only the right button
// is held after the tool has ended; a tool starts only while the left button is down.
bool tool_press_starts(const Editor& ed);
