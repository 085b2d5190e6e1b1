// The freehand path of the lasso and the polygon, and the crossing counts that fill it.
#pragma once

#include <functional>

#include "core/canvas_position.h"
#include "core/editor.h"

struct PathResult {
  PointF first, last;  // real frame coordinates
};

using SegmentAction = std::function<void(Editor&, PointF a, PointF b)>;
// Ends with the right button and returns at once; the caller notes what it needs of that moment
// (the lasso's Alt) and then waits for the buttons.
PathResult capture_path(Editor& ed, const SegmentAction& action);
// Shows the screen as it stands until every button is up, so the click that ended a path cannot
// start the tool anew in the main loop's press.
void wait_for_buttons_up(Editor& ed);
void record_crossings(Editor& ed, PointF a, PointF b);
void fill_by_parity(Editor& ed, int fill_key);
