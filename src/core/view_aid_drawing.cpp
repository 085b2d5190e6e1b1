// The view aids, laid over the view on the UI page after each redraw. The frames are read, never
// written. Each screen pixel of the view is traced back to the frame pixel it shows by the
// scaled stamp's own rule, so the aids fall on the cells the view really draws.
#include "core/view_aid_drawing.h"

#include <array>
#include <cstdint>

#include "core/cells.h"
#include "core/view.h"

namespace {

constexpr int kViewX = 1, kViewY = 1, kViewPixels = 100;
constexpr int kCheckSize = 4;  // screen pixels a side, whatever the zoom
constexpr int kGridFromZoom = 4;
constexpr int kGridColour = kColourBusy;

// The frame column and row each screen column and row of the view shows.
struct ViewMap {
  std::array<int, kViewPixels> column{}, row{};
};

ViewMap view_map(const Editor& ed) {
  // At corner (0, 0) the view rectangle is in frame coordinates.
  const ViewRect r = view_rect_at(ed, 0, 0);
  ViewMap m;
  for (int i = 0; i < kViewPixels; ++i) {
    m.column[static_cast<size_t>(i)] = r.x1 + stretched_source(i, r.x2 - r.x1 + 1, kViewPixels);
    m.row[static_cast<size_t>(i)] = r.y1 + stretched_source(i, r.y2 - r.y1 + 1, kViewPixels);
  }
  return m;
}

int shown_frame_of(const Editor& ed) {
  return ed.st.selection_active == 1 ? ed.st.underlying_frame : ed.st.current_frame;
}

bool is_frame(int frame) { return frame >= 0 && frame < kFrameCount; }

// The first row of a frame cell's pixels in its layer, or null for no frame.
const uint8_t* cell_origin(const Editor& ed, int frame) {
  if (!is_frame(frame)) return nullptr;
  const CellPlace p = cell_place(frame);
  return &ed.gk.layers[static_cast<size_t>(p.layer)][static_cast<size_t>(p.y * kScreenWidth + p.x)];
}

void fill_empty_pixels(Editor& ed, const ViewMap& m) {
  const ViewAids& a = ed.view_aids;
  const int shown = shown_frame_of(ed);
  const uint8_t* before = a.onion != OnionSkin::Off ? cell_origin(ed, shown - 1) : nullptr;
  const uint8_t* after =
      a.onion == OnionSkin::PreviousAndNext ? cell_origin(ed, shown + 1) : nullptr;
  Layer& ui = ed.gk.layers[kUiLayer];
  for (int sy = 0; sy < kViewPixels; ++sy) {
    uint8_t* line = &ui[static_cast<size_t>((kViewY + sy) * kScreenWidth + kViewX)];
    const size_t row = static_cast<size_t>(m.row[static_cast<size_t>(sy)] * kScreenWidth);
    for (int sx = 0; sx < kViewPixels; ++sx) {
      if (line[sx] != kColourEmpty) continue;
      const size_t at = row + static_cast<size_t>(m.column[static_cast<size_t>(sx)]);
      int shade = 0;
      // The previous frame wins where both neighbours are painted.
      if (before != nullptr && before[at] != 0) shade = a.darker[before[at]];
      if (shade == 0 && after != nullptr && after[at] != 0) shade = a.darker[after[at]];
      if (shade == 0 && a.show_empty)
        shade = ((sx / kCheckSize + sy / kCheckSize) % 2 == 0) ? a.check_light : a.check_dark;
      line[sx] = static_cast<uint8_t>(shade);
    }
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

int stretched_source(int index, int source, int shown) {
  const uint16_t step = static_cast<uint16_t>((source * 128) / shown);
  return static_cast<uint16_t>(index * step) >> 7;
}

void lay_view_aids(Editor& ed) {
  const ViewAids& a = ed.view_aids;
  const bool fills = a.onion != OnionSkin::Off || a.show_empty;
  const bool grid = a.grid && rounded_zoom(ed) >= kGridFromZoom;
  if (!fills && !grid) return;
  const ViewMap m = view_map(ed);
  if (fills) fill_empty_pixels(ed, m);
  if (grid) draw_grid(ed, m);
}
