// The previous and next frame buttons.
#pragma once

#include "core/editor.h"

// Zone handler of the main loop, zones 4 and 5.
void frame_button_press(Editor& ed, int zone);
