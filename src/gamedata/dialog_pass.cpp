// Input sampling and the press-and-release rule of the game data dialogs.
#include "gamedata/dialog_pass.h"

// Samples pointer, button and keys, and turns a press and release into one action through the
// latch that update_latch sets and released_over tests.
PassInput sample_pass_input(const GraphicsKit& gk) {
  PassInput in;
  in.x = read_mouse_x(gk);
  in.y = read_mouse_y(gk);
  in.left = mouse_left_down(gk) != 0;
  return in;
}

void read_pass_keys(const GraphicsKit& gk, PassInput& in) {
  for (int code = 0; code < 128; ++code) in.keys[code] = key_down(gk, code) != 0;
}

void update_latch(ZoneLatch& latch, bool left_down, int zone_under_pointer) {
  const int before = latch.hot_zone;
  if (!left_down) latch.hot_zone = 0;
  // A press begun on zone 0 latches the first zone it is dragged onto.
  if (latch.hot_zone == 0) latch.hot_zone = zone_under_pointer;
  if (latch.hot_zone != before) latch.armed = false;
}

bool released_over(ZoneLatch& latch, int zone, bool inside, bool left_down) {
  if (latch.hot_zone != zone) return false;
  // Leaving the area disarms; returning with the button still held arms again.
  if (!inside) latch.armed = false;
  if (inside && left_down) latch.armed = true;
  if (!latch.armed || left_down) return false;
  latch.armed = false;
  return true;
}
