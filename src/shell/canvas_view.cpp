// The magnified canvas view, zoom about the pointer and the two scroll bars.
#include "shell/canvas_view.h"

#include <algorithm>

#include "core/canvas_position.h"
#include "core/view.h"
#include "shell/zone_table.h"

namespace {

void clamp_value(float& value, int s) {
  // The upper limit is applied first, so 0 wins when the view is as large as the frame; with s =
  // 50, 60 becomes 50 and -3 becomes 0.
  if (100.0f < value + static_cast<float>(s)) value = static_cast<float>(100 - s);
  if (value < 0.0f) value = 0.0f;
}
}  // namespace

void draw_scroll_bars(Editor& ed) {
  GraphicsKit& gk = ed.gk;
  const int zoom = rounded_zoom(ed);
  // True division here: the thumb is as long as the shown part of the frame, 84 pixels for all.
  const float shown = 100.0f / static_cast<float>(zoom);
  fill_rect(gk, kUiLayer, 9, 102, 92, 108, kColourEmpty);
  // At zoom 1 the whole frame shows and the trough stays empty. At zoom 4 with scroll_x at 50, the
  // thumb runs from 9 + 42 = 51 to 9 + 63 = 72.
  if (zoom > 1) {
    const float sx = ed.st.scroll_x;
    fill_rect(gk, kUiLayer, round_even(9.0f + sx * 84.0f / 100.0f), 102,
              round_even((shown + sx) * 84.0f / 100.0f + 9.0f), 108, kColourWhite);
  }
  fill_rect(gk, kUiLayer, 102, 9, 108, 92, kColourEmpty);
  if (zoom > 1) {
    const float sy = ed.st.scroll_y;
    fill_rect(gk, kUiLayer, 102, round_even(9.0f + sy * 84.0f / 100.0f), 108,
              round_even((shown + sy) * 84.0f / 100.0f + 9.0f), kColourWhite);
  }
}

void clamp_scroll(Editor& ed) {
  const int s = view_size(ed);
  clamp_value(ed.st.scroll_x, s);
  clamp_value(ed.st.scroll_y, s);
}

void zoom_in_at(Editor& ed) { zoom_in_about(ed, ed.st.pointer_x, ed.st.pointer_y); }
void zoom_out_at(Editor& ed) { zoom_out_about(ed, ed.st.pointer_x, ed.st.pointer_y); }

// The frame pixel under (x, y) lands near the middle of the new view.
void zoom_in_about(Editor& ed, int x, int y) {
  EditorState& st = ed.st;
  const int zoom = rounded_zoom(ed);
  if (zoom >= 8) return;
  // x / zoom is the pixel's distance into the old view and 50 / (zoom + 1) is half of the new one,
  // both in whole pixels: zoom 2, scroll 10 and x = 60 give 10 + 30 - 16 = 24.
  st.scroll_x += static_cast<float>(x / zoom - 50 / (zoom + 1));
  st.scroll_y += static_cast<float>(y / zoom - 50 / (zoom + 1));
  // clamp_scroll takes its limits from the zoom, so the new zoom must be set before it runs.
  st.zoom = zoom + 1;
  clamp_scroll(ed);
  redraw_canvas_view(ed);
  draw_scroll_bars(ed);
}

void zoom_out_about(Editor& ed, int x, int y) {
  EditorState& st = ed.st;
  const int zoom = rounded_zoom(ed);
  // Leaving here at zoom 1 also keeps the divisor zoom - 1 below from being 0.
  if (zoom <= 1) return;
  st.scroll_x += static_cast<float>(x / zoom - 50 / (zoom - 1));
  st.scroll_y += static_cast<float>(y / zoom - 50 / (zoom - 1));
  st.zoom = zoom - 1;
  clamp_scroll(ed);
  redraw_canvas_view(ed);
  draw_scroll_bars(ed);
}

void scroll_to_put(Editor& ed, float fx, float fy, int x, int y) {
  EditorState& st = ed.st;
  const int zoom = rounded_zoom(ed);
  const float before_x = st.scroll_x, before_y = st.scroll_y;
  // The view's first column is x = 1, hence x - 1. Only the offset is cut to whole pixels, so fx
  // keeps its fraction: 35.5 at x = 41 and zoom 4 gives 25.5.
  st.scroll_x = fx - static_cast<float>((x - 1) / zoom);
  st.scroll_y = fy - static_cast<float>((y - 1) / zoom);
  clamp_scroll(ed);
  if (st.scroll_x == before_x && st.scroll_y == before_y) return;
  redraw_canvas_view(ed);
  draw_scroll_bars(ed);
}

void wheel_zoom_about(Editor& ed, int x, int y, int step) {
  const int zoom = rounded_zoom(ed), to = std::clamp(zoom + step, 1, 8);
  if (to == zoom) return;
  // The pixel is looked up while the old zoom and scroll still stand. For pixel 40 at x = 61,
  // going to zoom 3 sets the scroll to 40 - 20 = 20.
  const int fx = canvas_x(ed, x), fy = canvas_y(ed, y);
  ed.st.zoom = to;
  ed.st.scroll_x = static_cast<float>(fx - (x - 1) / to);
  ed.st.scroll_y = static_cast<float>(fy - (y - 1) / to);
  clamp_scroll(ed);
  redraw_canvas_view(ed);
  draw_scroll_bars(ed);
}

// One step per pass while the pointer stays on the arrow; no repeat gate.
void scroll_arrow_press(Editor& ed, int zone) {
  EditorState& st = ed.st;
  if (!pointer_in_zone_rect(zone, st.pointer_x, st.pointer_y)) return;
  // The view is square, so one upper limit serves both directions.
  const float top = static_cast<float>(100 - view_size(ed));
  switch (zone) {
    case kZoneScrollUp: st.scroll_y = std::max(st.scroll_y - 1.0f, 0.0f); break;
    case kZoneScrollDown: st.scroll_y = std::min(st.scroll_y + 1.0f, top); break;
    case kZoneScrollLeft: st.scroll_x = std::max(st.scroll_x - 1.0f, 0.0f); break;
    case kZoneScrollRight: st.scroll_x = std::min(st.scroll_x + 1.0f, top); break;
    default: return;
  }
  redraw_canvas_view(ed);
  draw_scroll_bars(ed);
}

// The thumb is centred on the pointer; the value keeps its fraction.
void scroll_trough_press(Editor& ed, int zone) {
  EditorState& st = ed.st;
  const int x = st.pointer_x, y = st.pointer_y;
  const float half = 50.0f / static_cast<float>(rounded_zoom(ed));
  if (zone == kZoneVerticalTrough && 100 < x && x < 109 && 8 < y && y <= 92) {
    // This inverts the thumb's mapping, 9 + value * 84 / 100, and takes off half the shown part: y
    // = 51 at zoom 2 gives 50 - 25 = 25. Near the trough's ends the result passes the limits, so
    // clamp_scroll has to follow.
    st.scroll_y = (100.0f * static_cast<float>(y) - 900.0f) / 84.0f - half;
  } else if (zone == kZoneHorizontalTrough && 8 < x && x <= 92 && 100 < y && y < 109) {
    st.scroll_x = (100.0f * static_cast<float>(x) - 900.0f) / 84.0f - half;
  } else {
    return;
  }
  clamp_scroll(ed);
  draw_scroll_bars(ed);
  redraw_canvas_view(ed);
}
