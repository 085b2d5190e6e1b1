// The canvas position of a screen point: which frame coordinate lies under it.
#pragma once

#include "core/editor.h"

struct PointF {
  float x = 0, y = 0;
};

// By the whole-pixel rule: (screen - 1) \ zoom plus the scroll value, rounded halves to even.
int canvas_x(const Editor& ed, int screen_x);
int canvas_y(const Editor& ed, int screen_y);
// By true division, as a real number.
PointF canvas_point(const Editor& ed, int screen_x, int screen_y);
