// The brush dab: hard discs 0..4, soft discs 5..9 blended through the palette.
#pragma once

#include "editor/editor.h"

void set_frame_pixel(Editor& ed, float x, float y, float colour);
void stamp_brush(Editor& ed, int x, int y, int colour, int size);
