// Animated GIF files held in memory, through giflib: the animations the command line exports.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/indexed_image.h"

struct GifFrame {
  IndexedImage image;  // the whole picture, width x height of the animation
  int delay = 0;       // how long it stays, in hundredths of a second (0..65535)
};

// A GIF89a of `frames`, all of one size, over the 256 colours of `palette`: index 0 is
// transparent, each frame is cleared away before the next (so the transparent pixels of one
// frame never show the last), and the animation loops for ever. False with a reason when
// giflib fails or the frames do not fit the format. The frames are compressed by `workers`
// threads at once (0: one for every 200,000 pixels, at most one for each of the machine's
// cores and at most 8); the bytes do not depend on how many.
bool encode_gif(const std::vector<GifFrame>& frames, const Palette8& palette,
                std::vector<uint8_t>& out, std::string& error, unsigned workers = 0);
