// The fill tool: the area is found first, by the colour alone; the draw mode then decides pixel
// by pixel which of its pixels change, as it does for every other tool.
#include "kit/fill.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/canvas_position.h"
#include "core/cells.h"
#include "core/confirm_box.h"
#include "core/draw_mode.h"
#include "core/view.h"

namespace {

constexpr int kPixels = kCellSize * kCellSize;

// The icons are dots of 2 x 2 pixels, 3 apart about the box's middle: a plus of five for the
// 4-connected fill, a square of nine for the 8-connected one.
constexpr int kIconMiddleX = 4, kDotSize = 2, kDotStep = 3;
constexpr int kIconTop = 135, kIconRow = 10;

void draw_dot(Editor& ed, int x, int y) {
  fill_rect(ed.gk, kUiLayer, x, y, x + kDotSize - 1, y + kDotSize - 1, kColourWhite);
}

void draw_icon(Editor& ed, int row, FillReach reach) {
  const int mx = kIconMiddleX, my = kIconTop + kIconRow * row + 3;
  for (int j = -1; j <= 1; ++j)
    for (int i = -1; i <= 1; ++i)
      if (reach == FillReach::Eight || i == 0 || j == 0)
        draw_dot(ed, mx + kDotStep * i, my + kDotStep * j);
}

void draw_scattered_icon(Editor& ed, int row) {
  const int mx = kIconMiddleX, my = kIconTop + kIconRow * row + 3;
  for (int j : {-1, 1})
    for (int i : {-1, 1}) draw_dot(ed, mx + kDotStep * i, my + kDotStep * j);
}

bool frame_has_paint(const Editor& ed, int f) {
  for (int y = 0; y < kCellSize; ++y)
    for (int x = 0; x < kCellSize; ++x)
      if (cell_pixel(ed, f, x, y) != 0) return true;
  return false;
}

constexpr int kMirrorSum = 99;  // a mirrored pixel's x is 99 - x
constexpr int kLeftShift = 42, kRightShift = 54;

void replace_press(Editor& ed, int fx, int fy) {
  EditorState& st = ed.st;
  if (!inside_cell(fx, fy)) return;
  const int target = cell_pixel(ed, st.current_frame, fx, fy);
  const bool shift = key_down(ed.gk, kLeftShift) != 0 || key_down(ed.gk, kRightShift) != 0;
  int count = 0;
  for (int cell : replace_cells(ed, shift))
    count += replace_colour(ed, cell, target, st.current_colour);
  if (count > 0) {
    if (st.selection_active == 1) ed.outline.outline_dirty = 1;
    ed.history.maybe_changed = true;  // other frames may have changed: the rest records all
    locate_frame(ed, st.current_frame);
    redraw_canvas_view(ed);
  }
  const std::string notice =
      "Replaced " + std::to_string(count) + " pixel" + (count == 1 ? "" : "s");
  message_box(ed, notice.c_str(), "");  // the wide box: a count of 420000 fits
}

}  // namespace

int fill_area(Editor& ed, int cell, int x, int y, int colour, FillReach reach) {
  if (!inside_cell(x, y)) return 0;
  const int target = cell_pixel(ed, cell, x, y);
  if (target == colour) return 0;
  const CellPlace place = bounded_cell_place(cell);
  const uint8_t* pixels = &ed.gk.layers[static_cast<size_t>(place.layer)]
                                       [static_cast<size_t>(place.y * kScreenWidth + place.x)];
  auto open_pixel = [&](const std::vector<uint8_t>& in_area, int px, int py) {
    return in_area[static_cast<size_t>(py * kCellSize + px)] == 0 &&
           pixels[py * kScreenWidth + px] == target;
  };
  // The area, by its colour alone, a run of a row at a time: each run is widened to its ends,
  // and the rows above and below are searched for runs that touch it (diagonally too when
  // 8-connected).
  std::vector<uint8_t> in_area(kPixels, 0);
  std::vector<std::array<int, 2>> seeds{{x, y}};
  const int corner = reach == FillReach::Eight ? 1 : 0;
  while (!seeds.empty()) {
    const auto [sx, sy] = seeds.back();
    seeds.pop_back();
    if (!open_pixel(in_area, sx, sy)) continue;
    int left = sx, right = sx;
    while (left > 0 && open_pixel(in_area, left - 1, sy)) --left;
    while (right < kCellSize - 1 && open_pixel(in_area, right + 1, sy)) ++right;
    std::fill_n(&in_area[static_cast<size_t>(sy * kCellSize + left)], right - left + 1, 1);
    for (int ny : {sy - 1, sy + 1}) {
      if (ny < 0 || ny >= kCellSize) continue;
      const int from = std::max(left - corner, 0), to = std::min(right + corner, kCellSize - 1);
      for (int nx = from; nx <= to; ++nx)
        if (open_pixel(in_area, nx, ny) && (nx == from || !open_pixel(in_area, nx - 1, ny)))
          seeds.push_back({nx, ny});
    }
  }
  // The draw mode admits pixel by pixel, reading the cell as it stood before the fill.
  locate_frame(ed, cell);
  std::vector<uint8_t> admitted(kPixels, 0);
  int count = 0;
  for (int py = 0; py < kCellSize; ++py)
    for (int px = 0; px < kCellSize; ++px) {
      const size_t i = static_cast<size_t>(py * kCellSize + px);
      if (in_area[i] != 0 && draw_mode_admits(ed, px, py)) {
        admitted[i] = 1;
        ++count;
      }
    }
  for (int py = 0; py < kCellSize; ++py)
    for (int px = 0; px < kCellSize; ++px)
      if (admitted[static_cast<size_t>(py * kCellSize + px)] != 0)
        set_cell_pixel(ed, cell, px, py, colour);
  return count;
}

int replace_colour(Editor& ed, int cell, int target, int colour) {
  if (target == colour) return 0;
  const CellPlace place = bounded_cell_place(cell);
  const uint8_t* pixels = &ed.gk.layers[static_cast<size_t>(place.layer)]
                                       [static_cast<size_t>(place.y * kScreenWidth + place.x)];
  // The draw mode admits pixel by pixel, reading the cell as it stood before the replace.
  locate_frame(ed, cell);
  std::vector<std::array<int, 2>> admitted;
  for (int py = 0; py < kCellSize; ++py)
    for (int px = 0; px < kCellSize; ++px)
      if (pixels[py * kScreenWidth + px] == target && draw_mode_admits(ed, px, py))
        admitted.push_back({px, py});
  for (const auto& [px, py] : admitted) set_cell_pixel(ed, cell, px, py, colour);
  return static_cast<int>(admitted.size());
}

std::vector<int> replace_cells(const Editor& ed, bool every_painted_frame) {
  const EditorState& st = ed.st;
  // A floating selection is painted alone, as every tool paints it.
  if (!every_painted_frame || st.selection_active == 1) return {st.current_frame};
  std::vector<int> cells;
  for (int f = 0; f < kFrameCount; ++f)
    if (f == st.current_frame || frame_has_paint(ed, f)) cells.push_back(f);
  return cells;
}

void fill_press(Editor& ed) {
  PressState& press = ed.press;
  if (press.press_handled == 1) return;
  press.press_handled = 1;
  EditorState& st = ed.st;
  const int fx = canvas_x(ed, st.pointer_x), fy = canvas_y(ed, st.pointer_y);
  if (st.sub_tool == kReplaceSubTool) {
    replace_press(ed, fx, fy);
    return;
  }
  const FillReach reach = st.sub_tool == 1 ? FillReach::Eight : FillReach::Four;
  int count = fill_area(ed, st.current_frame, fx, fy, st.current_colour, reach);
  // Mirrored painting fills again from the mirrored pixel, as a second click there would.
  if (ed.view_aids.mirror)
    count += fill_area(ed, st.current_frame, kMirrorSum - fx, fy, st.current_colour, reach);
  if (count == 0) return;
  // Empty pixels painted into a floating selection change its outline, as a dab's do.
  if (st.selection_active == 1 && st.current_colour == 0) ed.outline.outline_dirty = 1;
  locate_frame(ed, st.current_frame);
  redraw_canvas_view(ed);
}

void draw_fill_sub_tool_icons(Editor& ed) {
  draw_icon(ed, 0, FillReach::Four);
  draw_icon(ed, 1, FillReach::Eight);
  draw_scattered_icon(ed, kReplaceSubTool);
}

bool pick_fill_sub_tool(Editor& ed) {
  const int x = ed.st.pointer_x, y = ed.st.pointer_y;
  if (x >= 10 || y <= kIconTop || y >= kIconTop + kIconRow * kFillSubTools) return false;
  ed.st.sub_tool = (y - kIconTop) / kIconRow;
  return true;
}
