// The rubber-band drag of the line, rectangle and ellipse tools.
#pragma once

#include <functional>

#include "core/editor.h"

struct DragResult {
  bool committed = false;
  int press_x = 0, press_y = 0, release_x = 0, release_y = 0;  // screen coordinates
};

// The preview is drawn on layer 3 in screen coordinates from the press point to the pointer.
using PreviewDrawer = std::function<void(Editor&, int px, int py, int x, int y)>;
DragResult rubber_band_drag(Editor& ed, const PreviewDrawer& preview);
