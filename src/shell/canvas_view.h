// Zoom about the pointer and the two scroll bars of the canvas view.
#pragma once

#include "core/editor.h"

void draw_scroll_bars(Editor& ed);
// Keeps the scroll values within 0..100 - S for the current zoom.
void clamp_scroll(Editor& ed);
// Zoom in and out by one step about the pointer (the zoom tool's left and right press).
void zoom_in_at(Editor& ed);
void zoom_out_at(Editor& ed);
// The same about screen point (x, y) of the view.
void zoom_in_about(Editor& ed, int x, int y);
void zoom_out_about(Editor& ed, int x, int y);
// A wheel notch's step (+1 in, -1 out) about screen point (x, y) of the view: the frame pixel
// under it stays under it, as far as the scroll's bounds let it.
void wheel_zoom_about(Editor& ed, int x, int y, int step);
// Scrolls the view so that frame point (fx, fy), whole or not, shows at screen point (x, y) of
// the view, within the scroll's bounds; redraws only when the view moved.
void scroll_to_put(Editor& ed, float fx, float fy, int x, int y);
// Zone handlers of the main loop.
void scroll_arrow_press(Editor& ed, int zone);   // zones 2, 3, 11, 13
void scroll_trough_press(Editor& ed, int zone);  // zones 12, 14
