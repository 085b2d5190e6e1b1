// Alt + click on the canvas picks the colour under the pointer as the current colour (with
// every tool but select, whose Alt means copy).
#pragma once

#include "core/editor.h"

// Sets the current colour to the frame pixel under the pointer, the pixel the brush would paint
// (while a selection floats: its pixel, or the frame's beneath where it holds none). A pick of
// an empty pixel picks colour 0. False when the pointer is off the frame.
bool pick_colour_under_pointer(Editor& ed);
