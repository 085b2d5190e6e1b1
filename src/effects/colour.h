// Colour matching: red, green, blue (0..63) to the nearest palette index, cached on layer 13.
#pragma once

#include "core/editor.h"

// The palette index nearest to (red, green, blue) by city-block distance, the lowest index on
// ties. Components outside 0..63 are brought to the nearer end first, so the cache key always
// addresses layer 13. The answer is cached per (red \ 2, green \ 2, blue \ 2); an answer of 0
// cannot be told from an empty entry and is searched afresh each time.
int nearest_colour(Editor& ed, int red, int green, int blue);
