// The reference picture, the box outlines and the mirror's middle line. Each screen pixel of the
// view is traced back to its frame pixel through the view map, so an outline falls on the cells
// the view really draws at every zoom and scroll, and what lies outside the view is cut off.
#include "core/view_overlays.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "core/cells.h"

namespace {

constexpr int kViewX = 1, kViewY = 1;

// The first and last screen positions whose frame position lies in lo..hi; false for none. The
// positions rise along the view, so both are found by bisection.
bool shown_span(const std::array<int, kViewPixels>& shows, int lo, int hi, int& first, int& last) {
  const auto from = std::lower_bound(shows.begin(), shows.end(), lo);
  const auto to = std::upper_bound(shows.begin(), shows.end(), hi);
  if (from >= to) return false;
  first = static_cast<int>(from - shows.begin());
  last = static_cast<int>(to - shows.begin()) - 1;
  return true;
}

uint8_t* view_pixel(Editor& ed, int i, int j) {
  return &ed.gk.layers[kUiLayer][static_cast<size_t>((kViewY + j) * kScreenWidth + kViewX + i)];
}

void outline_box(Editor& ed, const ViewMap& m, const BoxRecord& box, int colour) {
  const int left = std::min(box.x0, box.x1), right = std::max(box.x0, box.x1);
  const int top = std::min(box.y0, box.y1), bottom = std::max(box.y0, box.y1);
  int i1 = 0, i2 = 0, j1 = 0, j2 = 0;
  if (!shown_span(m.column, left, right, i1, i2) || !shown_span(m.row, top, bottom, j1, j2)) return;
  // An edge shows only where the view shows the box's outermost frame pixel on that side.
  const bool west = m.column[static_cast<size_t>(i1)] == left;
  const bool east = m.column[static_cast<size_t>(i2)] == right;
  const bool north = m.row[static_cast<size_t>(j1)] == top;
  const bool south = m.row[static_cast<size_t>(j2)] == bottom;
  const uint8_t c = static_cast<uint8_t>(colour);
  uint8_t* line = view_pixel(ed, i1, j1);
  const int width = i2 - i1;
  for (int j = j1; j <= j2; ++j, line += kScreenWidth) {
    if (west) line[0] = c;
    if (east) line[width] = c;
  }
  const size_t across = static_cast<size_t>(i2 - i1 + 1);
  if (north) std::memset(view_pixel(ed, i1, j1), colour, across);
  if (south) std::memset(view_pixel(ed, i1, j2), colour, across);
}

}  // namespace

void lay_reference_picture(Editor& ed) {
  const ReferenceImage& ref = ed.view_aids.reference;
  if (!ref.shown || !ref.loaded || ref.shades.size() != static_cast<size_t>(kCellSize * kCellSize))
    return;
  const ViewRect r = view_rect_at(ed, 0, 0);
  const int w = sprite_width(ed.big_buffer), h = sprite_height(ed.big_buffer);
  if (w != r.x2 - r.x1 + 1 || h != r.y2 - r.y1 + 1) return;  // not the grab of the view
  uint8_t* pixels = ed.big_buffer.bytes.data() + 4;
  for (int y = 0; y < h; ++y) {
    uint8_t* row = pixels + static_cast<size_t>(y * w);
    const uint8_t* shade = &ref.shades[static_cast<size_t>((r.y1 + y) * kCellSize + r.x1)];
    lay_under_empty(row, shade, w);
  }
}

void lay_box_outlines(Editor& ed, const ViewMap& m) {
  const int frame = ed.st.selection_active == 1 ? ed.st.underlying_frame : ed.st.current_frame;
  if (frame < 0 || frame >= kFrameCount) return;
  for (int kind : {kHitBox1, kHitBox2, kAttackBox1, kAttackBox2}) {
    const BoxRecord& box = ed.data.boxes[static_cast<size_t>(kind)][static_cast<size_t>(frame)];
    if (box.value == 0) continue;
    const bool hit = kind == kHitBox1 || kind == kHitBox2;
    outline_box(ed, m, box, hit ? kViewHitBoxColour : kViewAttackBoxColour);
  }
}

void lay_mirror_line(Editor& ed, const ViewMap& m) {
  for (int i = 1; i < kViewPixels; ++i) {
    if (m.column[static_cast<size_t>(i)] != kMirrorMiddle ||
        m.column[static_cast<size_t>(i - 1)] != kMirrorMiddle - 1)
      continue;
    for (int j = 0; j < kViewPixels; ++j) *view_pixel(ed, i, j) = kMirrorLineColour;
    return;
  }
}
