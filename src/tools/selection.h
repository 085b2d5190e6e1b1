// The select tool: rectangle and lasso, the floating selection and its outline.
#pragma once

#include "core/editor.h"

void select_press(Editor& ed);
void put_down_selection(Editor& ed);
void drop_selection(Editor& ed);
void rebuild_selection_outline(Editor& ed);
// Throws a floating selection away with its pixels (New and Open replace the whole document):
// the mask is emptied, the edited frame is the one that was under it, the draw mode leaves 3.
void discard_selection(Editor& ed);
