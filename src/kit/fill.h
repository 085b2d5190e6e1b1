// The fill tool, the tool marked "A": a click on the canvas fills the area of the clicked
// pixel's colour in the frame being painted (4- or 8-connected, the two sub-tools) with the
// current colour, admitted pixel by pixel by the draw mode. One click is one change.
#pragma once

#include <vector>

#include "core/editor.h"

enum class FillReach { Four = 0, Eight = 1 };
// The third sub-tool replaces every pixel of the clicked colour in the frame, connected or not;
// with Shift held, in every painted frame (and the frame shown). A notice tells how many pixels
// changed.
constexpr int kReplaceSubTool = 2;
constexpr int kFillSubTools = 3;

// Fills the area of (x, y)'s colour in `cell` with `colour`, writing only the pixels the draw
// mode admits in that cell. Returns the number of pixels written.
int fill_area(Editor& ed, int cell, int x, int y, int colour, FillReach reach);
// Every pixel of colour `target` in `cell` that the draw mode admits becomes `colour`; returns
// how many.
int replace_colour(Editor& ed, int cell, int target, int colour);
// The cells a replace works on: the frame being painted, or with `every_painted_frame` (and no
// floating selection) every frame holding a painted pixel and the frame shown.
std::vector<int> replace_cells(const Editor& ed, bool every_painted_frame);
// The canvas handler of the fill tool, once per press, at the pixel the brush would paint.
void fill_press(Editor& ed);
// The fill tool's sub-tool icons, 4- and 8-connected and replace (four dots apart), in the grid's
// first three boxes.
void draw_fill_sub_tool_icons(Editor& ed);
// The sub-tool grid pressed while the fill tool is chosen; true when the sub-tool changed.
bool pick_fill_sub_tool(Editor& ed);
