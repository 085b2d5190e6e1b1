// The fill tool: the area is found first, by the colour alone; the draw mode then decides pixel
// by pixel which of its pixels change, as it does for every other tool.
#include "kit/fill.h"

#include <array>
#include <vector>

#include "core/canvas_position.h"
#include "core/cells.h"
#include "core/draw_mode.h"
#include "core/view.h"

namespace {

constexpr int kPixels = kCellSize * kCellSize;

struct Step {
  int dx, dy;
};
constexpr std::array<Step, 8> kNeighbours{
    {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}}};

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

}  // namespace

int fill_area(Editor& ed, int cell, int x, int y, int colour, FillReach reach) {
  if (!inside_cell(x, y)) return 0;
  const int target = cell_pixel(ed, cell, x, y);
  if (target == colour) return 0;
  // The area, by its colour alone.
  std::vector<uint8_t> in_area(kPixels, 0);
  std::vector<int> open{y * kCellSize + x};
  in_area[static_cast<size_t>(open.back())] = 1;
  std::vector<int> area;
  const int reach_count = reach == FillReach::Eight ? 8 : 4;
  while (!open.empty()) {
    const int at = open.back();
    open.pop_back();
    area.push_back(at);
    const int ax = at % kCellSize, ay = at / kCellSize;
    for (int n = 0; n < reach_count; ++n) {
      const int nx = ax + kNeighbours[static_cast<size_t>(n)].dx;
      const int ny = ay + kNeighbours[static_cast<size_t>(n)].dy;
      if (!inside_cell(nx, ny)) continue;
      const size_t i = static_cast<size_t>(ny * kCellSize + nx);
      if (in_area[i] != 0 || cell_pixel(ed, cell, nx, ny) != target) continue;
      in_area[i] = 1;
      open.push_back(static_cast<int>(i));
    }
  }
  // The draw mode admits pixel by pixel, reading the cell as it stood before the fill.
  locate_frame(ed, cell);
  std::vector<int> admitted;
  for (int at : area)
    if (draw_mode_admits(ed, at % kCellSize, at / kCellSize)) admitted.push_back(at);
  for (int at : admitted) set_cell_pixel(ed, cell, at % kCellSize, at / kCellSize, colour);
  return static_cast<int>(admitted.size());
}

void fill_press(Editor& ed) {
  PressState& press = ed.press;
  if (press.press_handled == 1) return;
  press.press_handled = 1;
  EditorState& st = ed.st;
  const int fx = canvas_x(ed, st.pointer_x), fy = canvas_y(ed, st.pointer_y);
  const FillReach reach = st.sub_tool == 1 ? FillReach::Eight : FillReach::Four;
  if (fill_area(ed, st.current_frame, fx, fy, st.current_colour, reach) == 0) return;
  // Empty pixels painted into a floating selection change its outline, as a dab's do.
  if (st.selection_active == 1 && st.current_colour == 0) ed.outline.outline_dirty = 1;
  locate_frame(ed, st.current_frame);
  redraw_canvas_view(ed);
}

void draw_fill_sub_tool_icons(Editor& ed) {
  draw_icon(ed, 0, FillReach::Four);
  draw_icon(ed, 1, FillReach::Eight);
}

bool pick_fill_sub_tool(Editor& ed) {
  const int x = ed.st.pointer_x, y = ed.st.pointer_y;
  if (x >= 10 || y <= kIconTop || y >= kIconTop + kIconRow * kFillSubTools) return false;
  ed.st.sub_tool = (y - kIconTop) / kIconRow;
  return true;
}
