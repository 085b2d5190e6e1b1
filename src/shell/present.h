// Showing a main-loop pass on the screen.
#pragma once

#include "core/editor.h"

// The UI page with the ants and the pointer, copied to the screen.
void present_screen(Editor& ed);
