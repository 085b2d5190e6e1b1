// Screen checks shared by the game data tests.
#pragma once

#include <string>

#include "editor/editor.h"

// True when `text` stands at (x, y) of `layer` in `colour`: every set pixel of each glyph has
// that colour and no clear pixel has it.
inline bool shows_text(const Editor& ed, int layer, const std::string& text, int x, int y,
                       int colour) {
  for (size_t i = 0; i < text.size(); ++i)
    for (int row = 0; row < 8; ++row)
      for (int col = 0; col < 8; ++col) {
        const bool set = (kFont8x8[static_cast<unsigned char>(text[i])][row] & (0x80 >> col)) != 0;
        const int px = get_pixel(ed.gk, layer, x + 8 * static_cast<int>(i) + col, y + row);
        if (set != (px == colour)) return false;
      }
  return true;
}
