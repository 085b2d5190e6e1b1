// The select tool: rectangle and lasso, the floating selection and its outline.
#pragma once

#include "editor/editor.h"

void select_press(Editor& ed);
void put_down_selection(Editor& ed);
void drop_selection(Editor& ed);
void rebuild_selection_outline(Editor& ed);
