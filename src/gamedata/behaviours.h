// The behaviours panel: behaviour rows, their steps and follow numbers, and the named values.
#pragma once

#include "core/editor.h"

void draw_behaviours_panel(Editor& ed);
void behaviour_zone_press(Editor& ed, int zone);  // zones 17 to 24
