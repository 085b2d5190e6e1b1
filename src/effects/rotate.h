// The Rotate dialog: turns and scales the current frame (and the selection mask).
#pragma once

#include "core/editor.h"

void rotate_dialog(Editor& ed);
