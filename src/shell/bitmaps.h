// The built-in bitmaps: pointers, icons and the brush icons, drawn and grabbed at start-up.
#pragma once

#include "core/editor.h"

// Draws the built-in bitmaps on the dialog page and grabs them (start-up step 14 and 17).
void build_bitmaps(Editor& ed);
// Computes the ten brush icons on the UI page (start-up step 16).
void build_brush_icons(Editor& ed);
// The sub-tool icons 10 to 18 (lasso, blanks, the four shapes).
void build_sub_tool_icons(Editor& ed);
