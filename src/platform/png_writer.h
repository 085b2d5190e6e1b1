// Screenshots: the display page as an 8-bit indexed PNG, so every pixel keeps its palette index.
#pragma once

#include <string>

#include "platform/graphics.h"

// Writes a 320 x 200 8-bit indexed PNG of `screen` with the palette widened from 6 to 8 bits.
bool write_screenshot(const std::string& path, const Layer& screen, const DisplayPalette& palette);
