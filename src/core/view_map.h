// The trace from the view's screen pixels back to the frame pixels they show, and the byte
// work the view aids share when they lay one picture under another's empty pixels.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>

#include "core/view_rect.h"

constexpr int kViewPixels = 100;  // screen pixels across and down the view

// The frame column and row each screen column and row of the view shows.
struct ViewMap {
  std::array<int, kViewPixels> column{}, row{};
};
// `r` is the view rectangle at corner (0, 0), in frame coordinates.
ViewMap view_map(const ViewRect& r);

inline uint64_t load8(const uint8_t* p) {
  uint64_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
// 0xFF in each byte of v that is not 0, 0x00 in each that is.
inline uint64_t nonzero_bytes(uint64_t v) {
  constexpr uint64_t kLows = 0x7F7F7F7F7F7F7F7Full, kHighs = 0x8080808080808080ull;
  // The high bit of each byte: set when the byte is not 0, without carries between bytes.
  const uint64_t high = (((v & kLows) + kLows) | v) & kHighs;
  return (high >> 7) * 0xFF;
}
// The `count` bytes of `row` that are 0 take the bytes of `under` at the same places, eight at
// a time.
void lay_under_empty(uint8_t* row, const uint8_t* under, int count);

// The pixel of `source` pixels stretched over `shown` that position `index` (0..shown - 1) of
// the stretched line shows, by the scaled stamp's rule: steps of source x 128 / shown in 1/128
// of a pixel, truncated, added up in 16 bits. At zoom 3, 5, 6 and 7 the cells are unequal.
int stretched_source(int index, int source, int shown);
