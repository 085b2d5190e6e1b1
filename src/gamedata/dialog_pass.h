// What the game data dialogs share in each pass of their loops: one sample of the input, the
// zone latched by a press and the press-and-release rule of their buttons.
#pragma once

#include <array>

#include "core/editor.h"

// The input of one pass. The pointer and the button are read before the screen is shown; the
// keys are read after it (read_pass_keys), when the frame end has brought the input up to date,
// so a key pressed with a click counts before the click's release does.
struct PassInput {
  int x = 0, y = 0;
  bool left = false;
  std::array<bool, 128> keys{};
};
PassInput sample_pass_input(const GraphicsKit& gk);
void read_pass_keys(const GraphicsKit& gk, PassInput& in);

// Strictly inside the rectangle: x1 < x < x2 and y1 < y < y2.
inline bool strictly_inside(int x, int y, int x1, int y1, int x2, int y2) {
  return x1 < x && x < x2 && y1 < y && y < y2;
}

// The zone under the pointer follows it while the button is up and stays where a press began
// while it is held. `armed` belongs to the latched zone: it is dropped whenever the latch moves
// to another zone, so a release over one button never fires a press begun on another.
struct ZoneLatch {
  int hot_zone = 0;
  bool armed = false;
};
void update_latch(ZoneLatch& latch, bool left_down, int zone_under_pointer);
// The press-and-release rule for zone `zone` whose area holds the pointer when `inside`: true on
// the pass the action runs. The zone is disarmed then, so hovering after the click does not
// repeat it.
bool released_over(ZoneLatch& latch, int zone, bool inside, bool left_down);
