// Not built yet: every operation here does nothing.
#include "gamedata/behaviours.h"

void draw_behaviours_panel(Editor&) {}
void behaviour_zone_press(Editor&, int) {}
