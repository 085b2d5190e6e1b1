// The Rotate dialog and the cosine table of the rotated stamp.
#pragma once

#include "editor/editor.h"

int cosine_table(int index);  // 256 * cos(2 pi k / 256), rounded
void rotate_dialog(Editor& ed);
