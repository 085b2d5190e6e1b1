// Not built yet: every operation here does nothing.
#include "effects/brush.h"

void set_frame_pixel(Editor&, float, float, float) {}
void stamp_brush(Editor&, int, int, int, int) {}
