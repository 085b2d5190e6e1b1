// The fill tool, the tool marked "A": a click on the canvas fills the area of the clicked
// pixel's colour in the frame being painted (4- or 8-connected, the two sub-tools) with the
// current colour, admitted pixel by pixel by the draw mode. One click is one change.
#pragma once

#include "core/editor.h"

enum class FillReach { Four = 0, Eight = 1 };
constexpr int kFillSubTools = 2;

// Fills the area of (x, y)'s colour in `cell` with `colour`, writing only the pixels the draw
// mode admits in that cell. Returns the number of pixels written.
int fill_area(Editor& ed, int cell, int x, int y, int colour, FillReach reach);
// The canvas handler of the fill tool, once per press, at the pixel the brush would paint.
void fill_press(Editor& ed);
// The fill tool's two sub-tool icons, 4- and 8-connected, in the grid's first two boxes.
void draw_fill_sub_tool_icons(Editor& ed);
// The sub-tool grid pressed while the fill tool is chosen; true when the sub-tool changed.
bool pick_fill_sub_tool(Editor& ed);
