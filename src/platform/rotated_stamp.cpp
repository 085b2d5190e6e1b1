// The rotated and zoomed stamp of the Rotate effect, and the cosine table it turns by. Its
// output becomes the user's sprite, so the arithmetic is exact 32-bit integer work: the table,
// truncating divisions, and per-pixel steps that are plain additions.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "platform/graphics.h"

namespace {

// Rows the buffer really holds: a short buffer is never read past its end.
int rows_held(const SpriteBuffer& buffer, int width) {
  const size_t room = buffer.bytes.size() - 4;
  const size_t rows = room / static_cast<size_t>(width);
  return static_cast<int>(std::min(rows, static_cast<size_t>(sprite_height(buffer))));
}

}  // namespace

int cosine_table(int index) {
  // No entry lies within 0.0007 of a half, so double precision rounds every one the same way
  // on any machine.
  const int k = index & 255;
  return static_cast<int>(std::lround(256.0 * std::cos(2.0 * std::numbers::pi * k / 256.0)));
}

void stamp_block_rotated(GraphicsKit& gk, int layer, int x, int y, const SpriteBuffer& buffer,
                         int angle, int zoom) {
  // A zoom of 0 or less has no meaning (and would divide by zero); the dialog never sends one.
  if (layer < 0 || layer >= kLayerCount || zoom <= 0 || buffer.bytes.size() < 4) return;
  const int w = sprite_width(buffer);
  if (w <= 0) return;
  const int h = rows_held(buffer, w);
  if (h <= 0) return;
  const int a = angle & 255;
  // Both in 1/256 of a source pixel per destination pixel: S = 256 cos * 100 / zoom and
  // C = -256 sin * 100 / zoom, truncated toward zero as whole-number divisions are.
  const int32_t s = cosine_table(a) * 100 / zoom;
  const int32_t c = cosine_table(a + 64) * 100 / zoom;
  const int hw = w / 2, hh = h / 2;

  // Destination columns and rows inside both the clip box and the page.
  const int left = std::max(gk.clip.left, 0), right = std::min(gk.clip.right, kScreenWidth - 1);
  const int top = std::max(gk.clip.top, 0), bottom = std::min(gk.clip.bottom, kScreenHeight - 1);
  const int i0 = std::max(0, left - x), i1 = std::min(w - 1, right - x);
  const int j0 = std::max(0, top - y), j1 = std::min(h - 1, bottom - y);
  if (i0 > i1 || j0 > j1) return;

  // A source position is inside the block when 0 <= u < 256 W and 0 <= v < 256 H; one unsigned
  // comparison tests both ends, since a negative value wraps far above the limit.
  const uint32_t u_limit = static_cast<uint32_t>(w) << 8, v_limit = static_cast<uint32_t>(h) << 8;
  const bool solid = gk.stamp_mode == StampMode::solid;
  const uint8_t* src = sprite_pixels(buffer);
  // Header sizes are at most 8191 x 65535 and |S|, |C| at most 25,600, so every position stays
  // well inside 32 bits.
  int32_t u_row = 256 * hw + (i0 - hw) * s - (j0 - hh) * c;
  int32_t v_row = 256 * hh + (i0 - hw) * c + (j0 - hh) * s;
  for (int j = j0; j <= j1; ++j, u_row -= c, v_row += s) {
    uint8_t* out = &gk.layers[layer][(y + j) * kScreenWidth + x + i0];
    int32_t u = u_row, v = v_row;
    for (int i = 0; i <= i1 - i0; ++i, u += s, v += c) {
      if (static_cast<uint32_t>(u) >= u_limit || static_cast<uint32_t>(v) >= v_limit) continue;
      const uint8_t value = src[(v >> 8) * w + (u >> 8)];
      if (solid || value != 0) out[i] = value;
    }
  }
}
