// The magnified canvas view, zoom about the pointer and the two scroll bars.
#include "editor/canvas_view.h"

#include <algorithm>

#include "editor/hot_zones.h"

namespace {

constexpr int kViewX = 1, kViewY = 1, kViewPixels = 100;

int rounded_zoom(const Editor& ed) { return std::clamp(ed.st.zoom, 1, 8); }

bool shows_a_cell(int cell) { return cell >= 0 && cell <= kScratchCell; }

void clamp_value(float& value, int s) {
  if (100.0f < value + static_cast<float>(s)) value = static_cast<float>(100 - s);
  if (value < 0.0f) value = 0.0f;
}

void stamp_view(Editor& ed) {
  stamp_block_scaled(ed.gk, kUiLayer, kViewX, kViewY, ed.big_buffer, kViewPixels, kViewPixels);
}

}  // namespace

std::string padded_number(int value) {
  std::string text = std::to_string(value);
  if (text.size() < 3) text.append(3 - text.size(), ' ');
  return text;
}

int view_size(const Editor& ed) { return 100 / rounded_zoom(ed); }

void grab_view_rect_at(Editor& ed, int layer, int corner_x, int corner_y) {
  const float s = static_cast<float>(view_size(ed));
  const float left = static_cast<float>(corner_x) + ed.st.scroll_x;
  const float top = static_cast<float>(corner_y) + ed.st.scroll_y;
  // Each corner is rounded on its own: a scroll of x.5 may show S + 1 columns.
  int x1 = round_even(left), y1 = round_even(top);
  int x2 = round_even(left + s - 1.0f), y2 = round_even(top + s - 1.0f);
  // Never reach into a neighbouring cell, whatever the scroll values hold.
  x1 = std::clamp(x1, corner_x, corner_x + 99);
  x2 = std::clamp(x2, x1, corner_x + 99);
  y1 = std::clamp(y1, corner_y, corner_y + 99);
  y2 = std::clamp(y2, y1, corner_y + 99);
  grab_block(ed.gk, layer, x1, y1, x2, y2, ed.big_buffer);
}

void grab_view_rect(Editor& ed, int cell) {
  locate_frame(ed, cell);
  grab_view_rect_at(ed, ed.st.cell_layer, ed.st.cell_x, ed.st.cell_y);
}

void redraw_canvas_view(Editor& ed) {
  const bool floating = ed.st.selection_active == 1;
  if (floating && shows_a_cell(ed.st.underlying_frame)) {
    grab_view_rect(ed, ed.st.underlying_frame);
    set_stamp_solid(ed.gk);
    stamp_view(ed);
  }
  if (shows_a_cell(ed.st.current_frame)) {
    grab_view_rect(ed, ed.st.current_frame);
    if (floating) {
      set_stamp_transparent(ed.gk);  // only the lifted pixels cover the frame beneath
    } else {
      set_stamp_solid(ed.gk);
    }
    stamp_view(ed);
  } else {
    fill_rect(ed.gk, kUiLayer, kViewX, kViewY, kViewX + 99, kViewY + 99, kColourEmpty);
  }
  set_stamp_transparent(ed.gk);
}

void draw_scroll_bars(Editor& ed) {
  GraphicsKit& gk = ed.gk;
  const int zoom = rounded_zoom(ed);
  // True division here: the thumb is as long as the shown part of the frame, 84 pixels for all.
  const float shown = 100.0f / static_cast<float>(zoom);
  fill_rect(gk, kUiLayer, 9, 102, 92, 108, kColourEmpty);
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

// The frame pixel under the pointer lands near the middle of the new view.
void zoom_in_at(Editor& ed) {
  EditorState& st = ed.st;
  const int zoom = rounded_zoom(ed);
  if (zoom >= 8) return;
  st.scroll_x += static_cast<float>(st.pointer_x / zoom - 50 / (zoom + 1));
  st.scroll_y += static_cast<float>(st.pointer_y / zoom - 50 / (zoom + 1));
  st.zoom = zoom + 1;
  clamp_scroll(ed);
  redraw_canvas_view(ed);
  draw_scroll_bars(ed);
}

void zoom_out_at(Editor& ed) {
  EditorState& st = ed.st;
  const int zoom = rounded_zoom(ed);
  if (zoom <= 1) return;
  st.scroll_x += static_cast<float>(st.pointer_x / zoom - 50 / (zoom - 1));
  st.scroll_y += static_cast<float>(st.pointer_y / zoom - 50 / (zoom - 1));
  st.zoom = zoom - 1;
  clamp_scroll(ed);
  redraw_canvas_view(ed);
  draw_scroll_bars(ed);
}

// One step per pass while the pointer stays on the arrow; no repeat gate.
void scroll_arrow_press(Editor& ed, int zone) {
  EditorState& st = ed.st;
  if (!pointer_in_zone_rect(zone, st.pointer_x, st.pointer_y)) return;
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
