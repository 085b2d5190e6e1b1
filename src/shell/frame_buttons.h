// The previous and next frame buttons.
#pragma once

#include "core/editor.h"

// Zone handler of the main loop, zones 4 and 5.
void frame_button_press(Editor& ed, int zone);
// Shows frame `frame` (kept to 0..41): it becomes the current frame, or, while a selection
// floats, the frame under it, so the lifted pixels travel.
void show_frame(Editor& ed, int frame);
// The frame shown now (the one under a floating selection).
int shown_frame(const Editor& ed);
