// How every canvas tool reaches a frame: draw modes, key colours, the scratch merge, the
// rubber-band drag, the freehand path and its crossing counts.
#pragma once

#include <functional>

#include "editor/editor.h"

struct PointF {
  float x = 0, y = 0;
};

struct ShapeKeys {
  int fill_key = 0, border_key = 0;
};

struct DragResult {
  bool committed = false;
  int press_x = 0, press_y = 0, release_x = 0, release_y = 0;  // screen coordinates
};

struct PathResult {
  PointF first, last;  // real frame coordinates
};

// May a tool write frame pixel (x, y) of the located cell under draw_mode?
bool draw_mode_admits(const Editor& ed, int x, int y);
ShapeKeys compute_shape_keys(const Editor& ed);
void merge_scratch(Editor& ed, const ShapeKeys& keys);
// The preview is drawn on layer 3 in screen coordinates from the press point to the pointer.
using PreviewDrawer = std::function<void(Editor&, int px, int py, int x, int y)>;
DragResult rubber_band_drag(Editor& ed, const PreviewDrawer& preview);
using SegmentAction = std::function<void(Editor&, PointF a, PointF b)>;
// Ends with the right button and returns at once; the caller notes what it needs of that moment
// (the lasso's Alt) and then waits for the buttons.
PathResult capture_path(Editor& ed, const SegmentAction& action);
// Shows the screen as it stands until every button is up, so the click that ended a path cannot
// start the tool anew in the main loop's press.
void wait_for_buttons_up(Editor& ed);
void record_crossings(Editor& ed, PointF a, PointF b);
void fill_by_parity(Editor& ed, int fill_key);
// The main loop calls a canvas tool on every pass of a press, also while only the right button
// is held after the tool has ended; a tool starts only while the left button is down.
bool tool_press_starts(const Editor& ed);
// Canvas position of a screen point by the whole-pixel rule and by true division.
int canvas_x(const Editor& ed, int screen_x);
int canvas_y(const Editor& ed, int screen_y);
PointF canvas_point(const Editor& ed, int screen_x, int screen_y);
