// Not built yet: every operation here does nothing.
#include "tools/draw_modes.h"

bool draw_mode_admits(const Editor&, int, int) { return true; }
ShapeKeys compute_shape_keys(const Editor&) { return {}; }
void merge_scratch(Editor&, const ShapeKeys&) {}
DragResult rubber_band_drag(Editor&, const PreviewDrawer&) { return {}; }
PathResult capture_path(Editor&, const SegmentAction&) { return {}; }
void record_crossings(Editor&, PointF, PointF) {}
void fill_by_parity(Editor&, int) {}
int canvas_x(const Editor&, int) { return 0; }
int canvas_y(const Editor&, int) { return 0; }
PointF canvas_point(const Editor&, int, int) { return {}; }
