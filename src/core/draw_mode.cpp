// Which frame pixels a tool may change under the draw mode.
#include "core/draw_mode.h"

#include "core/cells.h"

bool draw_mode_admits(const Editor& ed, int x, int y) {
  const int p = located_pixel(ed, x, y);
  if (p < 0) return false;
  switch (ed.st.draw_mode) {
    case DrawMode::Anywhere: return true;
    case DrawMode::OnPixels: return p != 0;      // only on existing pixels
    case DrawMode::BehindPixels: return p == 0;  // only behind existing pixels
    case DrawMode::InSelection:
      return cell_pixel(ed, kMaskCell, x, y) != 0;  // only inside the selection
  }
  return false;
}
