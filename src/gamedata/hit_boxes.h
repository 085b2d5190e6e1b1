// The hit box dialog: two attack boxes and two hit boxes per frame.
#pragma once

#include "core/editor.h"

void hit_box_dialog(Editor& ed);
