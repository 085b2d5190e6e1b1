// The zone table of the main screen: the rectangle of each zone and the tool it waits for.
#pragma once

#include "core/editor.h"
#include "core/zones.h"

// The menu row of the table: it opens the menu rather than latching a zone.
constexpr int kZoneMenuRow = -2;

// Tests every row of the table in order on the pointer in `st` and returns the last matching
// zone (or `current` when none matches); kZoneMenuRow as soon as the menu row matches, as no
// row after it is tested then.
int zone_under_pointer(const EditorState& st, int current);

// True while (x, y) lies in the rectangle of `zone` as the table gives it (tool conditions
// aside). The scroll arrows act only while the pointer stays on them.
bool pointer_in_zone_rect(int zone, int x, int y);
