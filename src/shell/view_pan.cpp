#include "shell/view_pan.h"

#include "core/view.h"
#include "core/zones.h"
#include "shell/canvas_view.h"
#include "shell/key_table.h"

namespace {

constexpr int kSpace = code_of(Key::PanHeld);
constexpr int kLeftButton = 1;

bool over_view(int x, int y) { return 1 <= x && x <= 100 && 1 <= y && y <= 100; }

}  // namespace

void pan_view(Editor& ed) {
  HandState& hands = ed.hands;
  const EditorState& st = ed.st;
  const bool left = st.mouse_buttons == kLeftButton;
  const bool space_drag = left && key_down(ed.gk, kSpace) != 0;
  const bool middle_drag = mouse_middle_down(ed.gk) && st.mouse_buttons == 0;
  if (!hands.panning) {
    // Only a press that starts now: a stroke already under way goes on as a stroke.
    const bool starts = middle_drag || (space_drag && ed.press.press_zone == kZoneNone);
    if (!starts || !over_view(st.pointer_x, st.pointer_y)) return;
    hands.panning = true;
    hands.pan_pointer_x = st.pointer_x;
    hands.pan_pointer_y = st.pointer_y;
    // The corner of the magnified pixel under the pointer: the view moves in whole pixels.
    const int zoom = rounded_zoom(ed);
    hands.pan_frame_x = st.scroll_x + static_cast<float>((st.pointer_x - 1) / zoom);
    hands.pan_frame_y = st.scroll_y + static_cast<float>((st.pointer_y - 1) / zoom);
  }
  if (!middle_drag && !(left && hands.panning)) {
    hands.panning = false;
    return;
  }
  if (left) ed.press.press_zone = kZoneUsedUp;
  scroll_to_put(ed, hands.pan_frame_x, hands.pan_frame_y, st.pointer_x, st.pointer_y);
}
