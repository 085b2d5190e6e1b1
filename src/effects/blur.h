// The Blur effect: its dialog and the blur of one row.
#pragma once

#include "core/editor.h"

struct BlurSettings {
  float radius = 2;    // 0..5 in steps of 0.25
  int hardness = 100;  // percent, 0..200: below 100 weights fall with distance, above they rise
  int amount = 100;    // percent, 0..100: how much of the blurred colour replaces the pixel's own
};

// Blurs row `row` (0..99) of frame cell `cell` with `settings` into the preview on the dialog
// page at (185, 27 + row). The frame is only read, so every row comes from the unchanged frame.
void blur_preview_row(Editor& ed, const BlurSettings& settings, int cell, int row);

// The Blur dialog: sliders for the settings, a preview, OK blurs the current frame.
void blur_dialog(Editor& ed);
