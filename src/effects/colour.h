// Colour matching: red, green, blue (0..63) to the nearest palette index, cached on layer 13.
#pragma once

#include "editor/editor.h"

int nearest_colour(Editor& ed, int red, int green, int blue);
