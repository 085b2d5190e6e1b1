// The marching ants round a floating selection: four edge classes shown two at a time, moving on
// every 10th pass.
#include "tools/ants.h"

#include "core/cells.h"
#include "core/view.h"

namespace {

// The outline pattern (cell 46) and the ants image (cell 47) share one work layer.
constexpr CellPlace kOutline = cell_place(kOutlineCell);
constexpr CellPlace kAnts = cell_place(kAntsCell);
static_assert(kOutline.layer == kAnts.layer);

}  // namespace

void draw_ants_overlay(Editor& ed) {
  ed.ants_counter = (ed.ants_counter + 1) % 10;
  if (ed.ants_counter == 0) rebuild_ants_image(ed);
  // Straight to the compose page, so the ants never reach the UI page or the frames. The cell is
  // not located: the tools still rely on the last frame they located.
  grab_view_rect_at(ed, kAnts.layer, kAnts.x, kAnts.y);
  set_stamp_transparent(ed.gk);
  stamp_block_scaled(ed.gk, kComposeLayer, 1, 1, ed.big_buffer, 100, 100);
}

void rebuild_ants_image(Editor& ed) {
  ed.ants_phase = (ed.ants_phase + 1) % 4;
  const int phase = ed.ants_phase;
  Layer& work = ed.gk.layers[kAnts.layer];
  for (int j = 0; j < 100; ++j) {
    const uint8_t* outline = &work[(kOutline.y + j) * kScreenWidth + kOutline.x];
    uint8_t* ants = &work[(kAnts.y + j) * kScreenWidth + kAnts.x];
    for (int i = 0; i < 100; ++i) {
      const int b = outline[i];
      uint8_t v = kColourEmpty;
      if (b >= 1 && b <= 4) {
        if (b % 4 == phase) v = kColourWhite;
        if (b == phase + 1) v = kColourDialog;
      }
      ants[i] = v;
    }
  }
}
