// The view map by the scaled stamp's own rule, and laying one picture under another's empty
// pixels sixteen bytes at a time.
#include "core/view_map.h"

ViewMap view_map(const ViewRect& r) {
  ViewMap m;
  // stretched_source's steps, each added up once along the line.
  const uint16_t step_x = static_cast<uint16_t>(((r.x2 - r.x1 + 1) * 128) / kViewPixels);
  const uint16_t step_y = static_cast<uint16_t>(((r.y2 - r.y1 + 1) * 128) / kViewPixels);
  uint16_t at_x = 0, at_y = 0;
  for (size_t i = 0; i < static_cast<size_t>(kViewPixels); ++i) {
    m.column[i] = r.x1 + (at_x >> 7);
    m.row[i] = r.y1 + (at_y >> 7);
    at_x = static_cast<uint16_t>(at_x + step_x);
    at_y = static_cast<uint16_t>(at_y + step_y);
  }
  return m;
}

void lay_under_empty(uint8_t* row, const uint8_t* under, int count) {
  // Sixteen bytes at a time in the compiler's vector type: a lane that is 0 compares to all
  // ones and takes the byte under it.
  using Lanes = uint8_t __attribute__((vector_size(16)));
  constexpr int kLanes = static_cast<int>(sizeof(Lanes));
  int x = 0;
  for (; x + kLanes <= count; x += kLanes) {
    Lanes v, u;
    std::memcpy(&v, row + x, sizeof v);
    std::memcpy(&u, under + x, sizeof u);
    const Lanes empty = reinterpret_cast<Lanes>(v == 0);
    const Lanes out = v | (u & empty);
    std::memcpy(row + x, &out, sizeof out);
  }
  for (; x < count; ++x) row[x] = row[x] != 0 ? row[x] : under[x];
}

int stretched_source(int index, int source, int shown) {
  const uint16_t step = static_cast<uint16_t>((source * 128) / shown);
  return static_cast<uint16_t>(index * step) >> 7;
}
