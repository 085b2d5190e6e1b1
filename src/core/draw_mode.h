// The draw mode's admission test: which frame pixels a tool may change.
#pragma once

#include "core/editor.h"

// May a tool write frame pixel (x, y) of the located cell under draw_mode?
bool draw_mode_admits(const Editor& ed, int x, int y);
