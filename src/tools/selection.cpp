// Not built yet: every operation here does nothing.
#include "tools/selection.h"

void select_press(Editor&) {}
void put_down_selection(Editor&) {}
void drop_selection(Editor&) {}
void rebuild_selection_outline(Editor&) {}
