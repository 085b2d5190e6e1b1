// The reference picture: a PNG to trace, shown in the view under the frame where the frame's
// pixel is empty (core/view_overlays.h). It is fitted into the 100 x 100 frame keeping its
// aspect, centred, nearest neighbour, each of its colours matched once to the palette at half
// brightness as the onion skin darkens; pixels more than half transparent show nothing. It is
// remembered for the enemy it was chosen for in view.ini (kit/view_settings.h) when the run
// keeps one, and never reaches the frames, the files, Play or the preview.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/editor.h"

constexpr int kReferenceSide = 100;
// A picture larger than this is refused before its pixels are read.
constexpr size_t kReferencePixelLimit = size_t{4096} * 4096;

// The picture in `bytes` fitted and matched into `shades` (100 x 100); "" on success, else the
// reader's reason, and `shades` is left as it was.
std::string fit_reference_picture(const Palette& palette, const std::vector<uint8_t>& bytes,
                                  std::vector<uint8_t>& shades);
// "Reference picture...": the file browser on *.png; the picture chosen is shown and remembered
// for the enemy. A file that cannot be read is named with the reason and changes nothing.
void choose_reference_picture(Editor& ed);
// R: shows or hides the enemy's reference picture; with none chosen yet, chooses one.
void toggle_reference_picture(Editor& ed);
// Once a pass: when the document is another enemy than the picture was for, the picture goes,
// and the one view.ini remembers for this enemy (if any) comes in its place.
void follow_reference_picture(Editor& ed);
