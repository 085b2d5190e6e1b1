// Flip across (left-right) and up-down: the frame shown is mirrored in its 100 x 100 cell, its
// four boxes with it; a floating selection is mirrored in place instead, within the rectangle
// that holds it, and the frame under it is left as it is.
#pragma once

#include "core/editor.h"

enum class FlipAxis { Across, UpDown };

void flip_across(Editor& ed);
void flip_up_down(Editor& ed);
// The pixels of `cell` within columns x1..x2 and rows y1..y2 (cell coordinates) mirrored about
// the rectangle's middle.
void mirror_cell_rect(Editor& ed, int cell, FlipAxis axis, int x1, int y1, int x2, int y2);
// A box of the frame mirrored with it: x to 99 - x (or y), the two corners trading places so
// that they stand in the order they stood in. A box never drawn (all zero) stays as it is.
BoxRecord mirrored_box(const BoxRecord& box, FlipAxis axis);
