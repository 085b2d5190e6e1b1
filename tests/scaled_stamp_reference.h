// The scaled stamp as it was first written, working out each pixel's source column inside the
// row loop: the reference the faster stamp must match pixel for pixel (tests) and the peer it
// is timed against (benchmarks).
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/graphics.h"

inline void reference_stamp_block_scaled(GraphicsKit& gk, int layer, int x, int y,
                                         const SpriteBuffer& buffer, int new_width,
                                         int new_height) {
  if (layer < 0 || layer >= kLayerCount || new_width <= 0 || new_height <= 0) return;
  if (buffer.bytes.size() < 4) return;
  const int w = sprite_width(buffer);
  int h = sprite_height(buffer);
  if (w <= 0 || h <= 0) return;
  const size_t room = buffer.bytes.size() - 4;
  if (static_cast<size_t>(w) * static_cast<size_t>(h) > room) h = static_cast<int>(room / w);
  if (h <= 0) return;
  const uint16_t xstep = static_cast<uint16_t>((w * 128) / new_width);
  const uint16_t ystep = static_cast<uint16_t>((sprite_height(buffer) * 128) / new_height);
  ClipBox c = gk.clip;
  c.left = std::max(c.left, 0);
  c.top = std::max(c.top, 0);
  c.right = std::min(c.right, kScreenWidth - 1);
  c.bottom = std::min(c.bottom, kScreenHeight - 1);
  const bool solid = gk.stamp_mode == StampMode::solid;
  const uint8_t* src = sprite_pixels(buffer);
  uint16_t yacc = 0;
  for (int r = 0; r < new_height; ++r, yacc = static_cast<uint16_t>(yacc + ystep)) {
    const int dy = y + r;
    if (dy < c.top || dy > c.bottom) continue;
    const int sr = yacc >> 7;
    if (sr >= h) continue;
    const uint8_t* srow = src + static_cast<size_t>(sr) * w;
    uint8_t* drow = &gk.layers[layer][dy * kScreenWidth];
    uint16_t xacc = 0;
    for (int col = 0; col < new_width; ++col, xacc = static_cast<uint16_t>(xacc + xstep)) {
      const int dx = x + col;
      if (dx < c.left || dx > c.right) continue;
      const int sc = xacc >> 7;
      if (sc >= w) continue;
      const uint8_t v = srow[sc];
      if (solid || v != 0) drow[dx] = v;
    }
  }
}
