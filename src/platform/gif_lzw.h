// One picture of a GIF as the file holds it: the image descriptor, then its pixels compressed
// by the format's LZW. The codes, their widths and the clear codes are those giflib writes, so
// the bytes are the same as giflib's for the same picture; the search for the longest known
// run is a small hash table kept inside the encoder, several times faster than giflib's.
#pragma once

#include <cstdint>
#include <vector>

// Appends to `out` the picture of the `width` x `height` pixels at (`left`, `top`) of the
// canvas, taken row by row from `pixels` (a row of `stride` bytes each), with no colour table
// of its own, over a colour table of 256 entries (8-bit codes).
void append_gif_picture(std::vector<uint8_t>& out, const uint8_t* pixels, int stride, int left,
                        int top, int width, int height);
