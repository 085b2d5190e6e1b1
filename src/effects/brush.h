// The brush dab: hard discs 0..4, soft discs 5..9 blended through the palette.
#pragma once

#include "core/editor.h"

// Writes `colour` at frame position (x, y) of the located cell (cell_layer, cell_x, cell_y);
// all three are rounded halves to even. Clipped by the clip box like every set_pixel.
void set_frame_pixel(Editor& ed, float x, float y, float colour);

// One dab of brush `size` (sub_tool 0..9) centred on frame pixel (x, y) of the located cell,
// which the caller keeps on current_frame. Only pixels inside the 100 x 100 frame that
// draw_mode admits are touched (mode 3: where the selection mask, cell 48, is set). Ends with
// redraw_canvas_view.
void stamp_brush(Editor& ed, int x, int y, int colour, int size);
// The brush carried on from its last dab at frame position (from_x, from_y) to (x, y): one dab
// at every point of the straight line between them (the line of draw_line) after the first,
// which the last dab covered; a stroke that stays put dabs its one point again. Ends with
// redraw_canvas_view.
void stroke_brush(Editor& ed, int from_x, int from_y, int x, int y, int colour, int size);
