// The full enemy the batch benchmarks work on: 42 painted frames of 100 x 100, every box, 20
// behaviours of 30 steps and every named value.
#pragma once

#include <memory>

#include "core/editor.h"
#include "core/game_data.h"
#include "files/enemy_file.h"
#include "files/enemy_file_format.h"

// Every behaviour, each of thirty steps showing frames 1..30.
inline void fill_behaviours(Editor& ed) {
  ed.st.behaviour_count = kMaxBehaviours;
  for (int b = 1; b <= kMaxBehaviours; ++b) {
    ed.data.behaviour_text_a[b] = "walk";
    ed.data.behaviour_text_b[b] = "b";
    ed.data.behaviour_step_count[b] = kMaxSteps;
    for (int k = 1; k <= kMaxSteps; ++k) ed.data.step_frame[k][b] = k;
  }
}

// Frames as sprites are drawn: rings and bars of a few dozen colours over empty pixels.
inline std::unique_ptr<Editor> full_enemy() {
  auto ed = std::make_unique<Editor>();
  document_reset(*ed);
  for (int f = 0; f < kFrameCount; ++f) {
    const int layer = f / 6 + 4, cx = (f % 3) * 100, cy = ((f / 3) % 2) * 100;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x) {
        const int dx = x - 50, dy = y - 50 + f % 9, d = dx * dx + dy * dy;
        if (d < 1600 + 20 * f || (y > 80 && x % 7 < 3))
          ed->gk.layers[layer][(cy + y) * kScreenWidth + cx + x] =
              static_cast<uint8_t>(1 + (d / 40 + f) % 60);
      }
    for (int kind = 0; kind < 4; ++kind)
      ed->data.boxes[kind][f] = {(f + kind) % 100, 10, 90, (f * 3) % 100, 1 + kind};
  }
  fill_behaviours(*ed);
  for (int i = 1; i < kNameSlots; ++i) ed->data.named_values[i] = i;
  ed->document_name = "BENCH";
  return ed;
}
