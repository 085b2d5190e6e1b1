// The view aids, laid over the view on the UI page after each redraw. The frames are read, never
// written. Each screen pixel of the view is traced back to the frame pixel it shows by the
// scaled stamp's own rule, so the aids fall on the cells the view really draws.
#include "core/view_aid_drawing.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "core/cells.h"
#include "core/view_overlays.h"

namespace {

constexpr int kViewX = 1, kViewY = 1;
constexpr int kCheckSize = 4;  // screen pixels a side, whatever the zoom
constexpr int kGridFromZoom = 4;
constexpr int kGridColour = kColourBusy;

bool is_frame(int frame) { return frame >= 0 && frame < kFrameCount; }

// The first pixel of a frame cell in its layer, or null for no frame.
const uint8_t* cell_origin(const Editor& ed, int frame) {
  if (!is_frame(frame)) return nullptr;
  const CellPlace p = cell_place(frame);
  return &ed.gk.layers[static_cast<size_t>(p.layer)][static_cast<size_t>(p.y * kScreenWidth + p.x)];
}

constexpr int kCellPixels = kCellSize * kCellSize;

// Copies a frame's pixels row by row into `into`; true when they differ from what it held.
bool take_pixels(const Editor& ed, int frame, std::vector<uint8_t>& into) {
  const uint8_t* cell = cell_origin(ed, frame);
  bool changed = into.size() != static_cast<size_t>(kCellPixels);
  into.resize(kCellPixels);
  for (int y = 0; y < kCellSize; ++y) {
    uint8_t* to = &into[static_cast<size_t>(y * kCellSize)];
    const uint8_t* from = cell + static_cast<size_t>(y * kScreenWidth);
    if (std::memcmp(to, from, kCellSize) == 0) continue;
    std::memcpy(to, from, kCellSize);
    changed = true;
  }
  return changed;
}

// True when the neighbours need no comparing: the brush redraws its stroke, the image was known
// current in this held press no further back than the pass before, and since then no frame end
// of a box or dialog, no key and no change the history must look for came between (those run
// the commands that may write other frames).
bool only_the_stroke_ran(const Editor& ed) {
  const OnionImage& o = ed.view_aids.onion_image;
  const int hold = ed.press.hold_passes;
  return o.brush_redraw && hold >= 1 && o.current_at_hold >= 1 &&
         (o.current_at_hold == hold || o.current_at_hold == hold - 1) &&
         o.current_at_frame >= ed.gk.frames - 1 && !any_key_down(ed.gk) &&
         !ed.history.maybe_changed && ed.st.selection_active != 1;
}

// Brings the onion image up to date for the frame shown.
const std::vector<uint8_t>& onion_shades(Editor& ed, int frame) {
  ViewAids& a = ed.view_aids;
  OnionImage& o = a.onion_image;
  const int before = is_frame(frame - 1) ? frame - 1 : -1;
  const int after = a.onion == OnionSkin::PreviousAndNext && is_frame(frame + 1) ? frame + 1 : -1;
  bool stale = !o.made || o.before != before || o.after != after || o.darker != a.darker;
  if (stale || !only_the_stroke_ran(ed)) {
    if (before >= 0) stale = take_pixels(ed, before, o.before_pixels) || stale;
    if (after >= 0) stale = take_pixels(ed, after, o.after_pixels) || stale;
  }
  o.current_at_frame = ed.gk.frames;
  o.current_at_hold = ed.press.hold_passes;
  if (!stale) return o.shades;
  o.before = before;
  o.after = after;
  o.darker = a.darker;
  o.made = true;
  o.shades.assign(kCellPixels, 0);
  for (size_t i = 0; i < static_cast<size_t>(kCellPixels); ++i) {
    int shade = 0;
    // The previous frame wins where both neighbours are painted.
    if (before >= 0 && o.before_pixels[i] != 0) shade = a.darker[o.before_pixels[i]];
    if (shade == 0 && after >= 0 && o.after_pixels[i] != 0) shade = a.darker[o.after_pixels[i]];
    o.shades[i] = static_cast<uint8_t>(shade);
  }
  return o.shades;
}

// The checks of the view's screen pixels, made again only when their greys change.
const std::vector<uint8_t>& check_pixels(Editor& ed) {
  ViewAids& a = ed.view_aids;
  CheckImage& c = a.check_image;
  if (c.dark == a.check_dark && c.light == a.check_light && !c.pixels.empty()) return c.pixels;
  c.dark = a.check_dark;
  c.light = a.check_light;
  c.pixels.resize(static_cast<size_t>(kViewPixels * kViewPixels));
  for (int sy = 0; sy < kViewPixels; ++sy)
    for (int sx = 0; sx < kViewPixels; ++sx)
      c.pixels[static_cast<size_t>(sy * kViewPixels + sx)] = static_cast<uint8_t>(
          (sx / kCheckSize + sy / kCheckSize) % 2 == 0 ? a.check_light : a.check_dark);
  return c.pixels;
}

// The checks under each screen pixel of the view that is still empty. A screen row that shows
// the same frame row in the same band of checks as the row above it comes out the same, so it is
// copied.
void draw_checks(Editor& ed, const ViewMap& m) {
  const std::vector<uint8_t>& checks = check_pixels(ed);
  Layer& ui = ed.gk.layers[kUiLayer];
  for (int sy = 0; sy < kViewPixels; ++sy) {
    uint8_t* line = &ui[static_cast<size_t>((kViewY + sy) * kScreenWidth + kViewX)];
    if (sy > 0 && m.row[static_cast<size_t>(sy)] == m.row[static_cast<size_t>(sy - 1)] &&
        sy / kCheckSize == (sy - 1) / kCheckSize) {
      std::memcpy(line, line - kScreenWidth, kViewPixels);
      continue;
    }
    lay_under_empty(line, &checks[static_cast<size_t>(sy * kViewPixels)], kViewPixels);
  }
}

void draw_grid(Editor& ed, const ViewMap& m) {
  Layer& ui = ed.gk.layers[kUiLayer];
  for (int i = 1; i < kViewPixels; ++i) {
    const size_t s = static_cast<size_t>(i);
    if (m.column[s] != m.column[s - 1])
      for (int sy = 0; sy < kViewPixels; ++sy)
        ui[static_cast<size_t>((kViewY + sy) * kScreenWidth + kViewX + i)] = kGridColour;
    if (m.row[s] != m.row[s - 1])
      for (int sx = 0; sx < kViewPixels; ++sx)
        ui[static_cast<size_t>((kViewY + i) * kScreenWidth + kViewX + sx)] = kGridColour;
  }
}

}  // namespace

void lay_onion_skin(Editor& ed, int frame) {
  if (ed.view_aids.onion == OnionSkin::Off || !is_frame(frame)) return;
  const std::vector<uint8_t>& shades = onion_shades(ed, frame);
  const ViewRect r = view_rect_at(ed, 0, 0);
  const int w = sprite_width(ed.big_buffer), h = sprite_height(ed.big_buffer);
  if (w != r.x2 - r.x1 + 1 || h != r.y2 - r.y1 + 1) return;  // not the grab of the view
  uint8_t* pixels = ed.big_buffer.bytes.data() + 4;
  for (int y = 0; y < h; ++y) {
    uint8_t* row = pixels + static_cast<size_t>(y * w);
    const uint8_t* shade = &shades[static_cast<size_t>((r.y1 + y) * kCellSize + r.x1)];
    lay_under_empty(row, shade, w);
  }
}

void lay_view_aids(Editor& ed) {
  const ViewAids& a = ed.view_aids;
  const bool grid = a.grid && rounded_zoom(ed) >= kGridFromZoom;
  if (!a.show_empty && !grid && !a.boxes && !a.mirror) return;
  const ViewMap m = view_map(view_rect_at(ed, 0, 0));
  if (a.show_empty) draw_checks(ed, m);
  if (grid) draw_grid(ed, m);
  if (a.boxes) lay_box_outlines(ed, m);
  if (a.mirror) lay_mirror_line(ed, m);
}
