// The hot zones of the main screen: where a left press latches which handler.
#pragma once

#include "core/editor.h"
#include "core/zones.h"

// Tests every row of the zone table in order on the pointer as it stands and returns the last
// matching zone (or `current` when none matches). The menu row opens the menu at once and uses
// the press up: no row after it is tested.
int latch_zone(Editor& ed, int current);

// True while (x, y) lies in the rectangle of `zone` as the table gives it (tool conditions
// aside). The scroll arrows act only while the pointer stays on them.
bool pointer_in_zone_rect(int zone, int x, int y);
