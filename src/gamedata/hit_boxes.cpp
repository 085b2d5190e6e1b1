// Not built yet: every operation here does nothing.
#include "gamedata/hit_boxes.h"

void hit_box_dialog(Editor&) {}
