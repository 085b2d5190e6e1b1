// A picture's pixels as the enemy's palette indices, as the imports of sheets, frames and sprites
// take them.
#pragma once

#include <array>

#include "core/editor.h"
#include "exchange/exchange.h"
#include "platform/png_image.h"

// The pixels of a picture as palette indices. A picture whose palette is the enemy's (each of
// its colours the enemy's colour of that index, widened) is taken index for index; any other
// pixel by pixel: alpha below 128 gives 0, else the drawing colour nearest to its 6-bit
// components (each 8-bit component shifted right by 2). `matched`, when given, gets true at each
// index some pixel was matched to by its colour.
IndexedImage picture_indices(const PngPicture& picture, const Palette& palette,
                             std::array<bool, 256>* matched = nullptr);
