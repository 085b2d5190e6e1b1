// What the enemy holds beyond the history's last step, for the recovery copy.
#include "core/unrecorded_change.h"

#include <algorithm>
#include <cstring>

#include "core/cells.h"

namespace {

// The baseline packs its rows kCellSize bytes apart while the layer's lie kScreenWidth apart, so
// the cell can only be compared row by row.
bool frame_differs(const Editor& ed, int frame) {
  const CellPlace p = cell_place(frame);
  const uint8_t* baseline = &ed.history.frames[static_cast<size_t>(frame) * kCellBytes];
  for (int y = 0; y < kCellSize; ++y)
    if (std::memcmp(baseline + static_cast<size_t>(y) * kCellSize,
                    &ed.gk.layers[p.layer][(p.y + y) * kScreenWidth + p.x], kCellSize) != 0)
      return true;
  return false;
}

}  // namespace

bool unrecorded_change(const Editor& ed) {
  const History& h = ed.history;
  if (ed.st.selection_active == 1) return true;
  // Before that, the baseline may still be its initial zeros, and any painted pixel would count as
  // a change.
  if (!h.baseline_taken) return false;
  const bool touched = std::find(h.touched.begin(), h.touched.end(), true) != h.touched.end();
  if (!h.maybe_changed && !touched) return false;
  // maybe_changed widens the search to all 42 frames; otherwise a press that touched only frame 7
  // costs one frame's comparison.
  for (int f = 0; f < kFrameCount; ++f)
    if ((h.maybe_changed || h.touched[static_cast<size_t>(f)]) && frame_differs(ed, f)) return true;
  // Touched flags speak for pixels only, so they alone never lead to the data comparison.
  if (!h.maybe_changed) return false;
  const EnemyData& e = *h.enemy;
  return e.behaviour_count != ed.st.behaviour_count || e.frame_delay != ed.st.frame_delay ||
         !same_game_data(e.data, ed.data);
}
