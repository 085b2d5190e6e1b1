// The behaviours panel: behaviour rows, their steps and follow numbers, and the named values.
#pragma once

#include "core/editor.h"

void draw_behaviours_panel(Editor& ed);
void behaviour_zone_press(Editor& ed, int zone);  // zones 17 to 24
// The mouse wheel over the behaviour list or the step list scrolls it a row a notch, as far as
// its arrows would (away from the user: towards the top). Elsewhere it does nothing.
void wheel_behaviour_lists(Editor& ed, int notches);
