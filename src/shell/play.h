// Playing the animation in the view until a press stops it.
#pragma once

#include "core/editor.h"

// mode 1 plays the steps of the current behaviour, 2 all frames.
void play_frames(Editor& ed, int mode);
