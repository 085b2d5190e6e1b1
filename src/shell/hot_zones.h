// The hot zones of the main screen: where a left press latches which handler.
#pragma once

#include "core/editor.h"
#include "core/zones.h"
#include "shell/zone_table.h"

// Tests every row of the zone table in order on the pointer as it stands and returns the last
// matching zone (or `current` when none matches). The menu row opens the menu at once and uses
// the press up: no row after it is tested.
int latch_zone(Editor& ed, int current);
