// The part of a cell the canvas view shows: the zoom as the view uses it and the frame rectangle
// that the scroll values and the zoom pick out.
#pragma once

#include "core/editor.h"

// The zoom as the view uses it, 1..8.
int rounded_zoom(const Editor& ed);
// S = 100 \ zoom: frame pixels shown across the view.
int view_size(const Editor& ed);
// The frame rectangle the view shows of the cell whose corner is (corner_x, corner_y), in the
// cell's layer, both corners included.
struct ViewRect {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
ViewRect view_rect_at(const Editor& ed, int corner_x, int corner_y);
