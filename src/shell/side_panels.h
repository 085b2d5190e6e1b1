// The panels beside the view: the palette with the colour line, the tool strip, the sub-tool
// grid and the options panel of the current tool.
#pragma once

#include "core/editor.h"

void draw_palette(Editor& ed);
void draw_sub_tool_grid(Editor& ed);
// The tool strip, the sub-tool icons and grid for the current tool, and the options panel.
void draw_tool_strip(Editor& ed);
// The options area beside the view: the behaviours panel, the shape options or nothing.
void draw_options_panel(Editor& ed);
// Zone handlers of the main loop.
void palette_press(Editor& ed);   // zone 15
void sub_tool_press(Editor& ed);  // zone 8
