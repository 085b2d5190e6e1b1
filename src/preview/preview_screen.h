// The preview: a screen of its own that plays the current behaviour as the game moves it, on a
// stage that fills the screen, until Esc or a right click. It only reads the document.
#pragma once

#include "core/editor.h"

// Keys while it runs: Space pauses and goes on, Left and Right step back and on while paused,
// B shows or hides the boxes, E shows empty pixels as checks or black, + and - (or the wheel)
// choose a scale of 2 or 1. A behaviour without steps shows a notice instead.
void run_preview(Editor& ed);
