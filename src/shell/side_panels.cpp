// The panels beside the view: the palette with the colour line, the tool strip and the sub-tool
// grid, with their press handlers.
#include "shell/side_panels.h"

#include "core/view.h"
#include "gamedata/behaviours.h"
#include "kit/fill.h"
#include "tools/options_panel.h"

namespace {

void stamp_icon(Editor& ed, const SpriteBuffer& icon, int x, int y) {
  stamp_block(ed.gk, kUiLayer, x, y, icon);
}

// Icons sit one pixel inside the cells that draw_sub_tool_grid outlines. Brush icons run down the
// left column, then the right: icon 7 lands at (11, 155), inside the cell whose corner is (10,
// 154).
void stamp_sub_tool_icons(Editor& ed) {
  const Bitmaps& bm = ed.bitmaps;
  switch (ed.st.current_tool) {
    case Tool::Brush:
      for (int i = 0; i < 10; ++i)
        stamp_icon(ed, bm.icon_table[i], (i / 5) * 10 + 1, (i % 5) * 10 + 135);
      break;
    case Tool::Select:
      stamp_icon(ed, bm.tool_icons[1], 1, 135);
      stamp_icon(ed, bm.icon_table[10], 1, 145);
      break;
    case Tool::Shapes:
      for (int i = 0; i < 4; ++i) stamp_icon(ed, bm.icon_table[15 + i], 1, 135 + 10 * i);
      break;
    case Tool::NoAction: draw_fill_sub_tool_icons(ed); break;
    default: break;
  }
}

}  // namespace

// Repainting all 256 swatches also wipes the outline around the previously chosen colour.
void draw_palette(Editor& ed) {
  GraphicsKit& gk = ed.gk;
  for (int j = 0; j < 16; ++j)
    for (int i = 0; i < 16; ++i)
      fill_rect(gk, kUiLayer, 22 + 4 * i, 135 + 4 * j, 25 + 4 * i, 138 + 4 * j, i + 16 * j);
  // The mask keeps the column and row within 0 to 15, so the outline stays on the palette. Colour
  // 200 gives column 8, row 12, a swatch from (54, 183) to (57, 186).
  const int colour = ed.st.current_colour & 0xFF;
  const int i = colour % 16, j = colour / 16;
  // The two lightest columns would hide a white outline.
  const int outline = i >= 14 ? kColourEmpty : kColourWhite;
  draw_rect(gk, kUiLayer, 22 + 4 * i, 135 + 4 * j, 25 + 4 * i, 138 + 4 * j, outline);
  draw_text(gk, kUiLayer, "Color:", 1, 122, colour);
  set_text_background_on(gk);
  draw_text(gk, kUiLayer, padded_number(colour), 52, 122, kColourWhite);
  set_text_background_off(gk);
}

// Dragging over the palette picks colours continuously.
void palette_press(Editor& ed) {
  const int x = ed.st.pointer_x, y = ed.st.pointer_y;
  if (x < 22 || x >= 86 || y < 135 || y >= 199) return;
  // The half-open bounds above keep both quotients within 0 to 15. A press at (54, 183) gives 8 +
  // 16 * 12 = 200.
  ed.st.current_colour = (x - 22) / 4 + 16 * ((y - 135) / 4);
  draw_palette(ed);
}

// Neighbouring cells share their border pixels, so the chosen cell is outlined last; otherwise a
// later cell would paint over its white edge.
void draw_sub_tool_grid(Editor& ed) {
  for (int c = 0; c < 2; ++c)
    for (int r = 0; r < 5; ++r)
      draw_rect(ed.gk, kUiLayer, 10 * c, 134 + 10 * r, 10 * c + 10, 144 + 10 * r, kColourBusy);
  const int c = ed.st.sub_tool / 5, r = ed.st.sub_tool % 5;
  draw_rect(ed.gk, kUiLayer, 10 * c, 134 + 10 * r, 10 * c + 10, 144 + 10 * r, kColourWhite);
}

void sub_tool_press(Editor& ed) {
  EditorState& st = ed.st;
  const int x = st.pointer_x, y = st.pointer_y;
  if (x >= 20 || y <= 135) return;
  switch (st.current_tool) {
    case Tool::Brush:
      if (y >= 185) return;
      // Numbers run down each column of five, as the grid draws them: a press at (12, 160) gives 5
      // + 2 = 7.
      st.sub_tool = (x / 10) * 5 + (y - 135) / 10;
      draw_sub_tool_grid(ed);
      break;
    case Tool::Select: {
      if (y >= 175) return;
      const int s = (x / 10) * 4 + (y - 135) / 10;
      // Just the top two cells of the left column hold choices here; a press on another cell
      // leaves the sub-tool as it was.
      if (s >= 2) return;
      st.sub_tool = s;
      draw_sub_tool_grid(ed);
      break;
    }
    case Tool::Shapes:
      if (y >= 175) return;
      // The column is ignored, so both cells of a row pick the same shape.
      st.sub_tool = (y - 135) / 10;
      draw_sub_tool_grid(ed);
      draw_options_panel(ed);
      break;
    case Tool::NoAction:
      if (pick_fill_sub_tool(ed)) draw_sub_tool_grid(ed);
      break;
    default: break;
  }
}

void draw_tool_strip(Editor& ed) {
  GraphicsKit& gk = ed.gk;
  for (int t = 0; t < kToolCount; ++t) {
    draw_rect(gk, kUiLayer, 111, 12 + 10 * t, 121, 22 + 10 * t, kColourBusy);
    stamp_icon(ed, ed.bitmaps.tool_icons[t], 112, 13 + 10 * t);
  }
  const int t = static_cast<int>(ed.st.current_tool);
  draw_rect(gk, kUiLayer, 111, 12 + 10 * t, 121, 22 + 10 * t, kColourWhite);
  fill_rect(gk, kUiLayer, 0, 134, 20, 184, kColourEmpty);
  // Each call drops the sub-tool choice back to 0, so a number picked for one tool does not carry
  // over to another. It must precede the grid and the options panel, which are drawn for the new
  // state.
  ed.st.sub_tool = 0;
  stamp_sub_tool_icons(ed);
  draw_sub_tool_grid(ed);
  draw_options_panel(ed);
}

void draw_options_panel(Editor& ed) {
  clear_options_area(ed);
  if (ed.st.current_tool == Tool::Behaviours) draw_behaviours_panel(ed);
  if (ed.st.current_tool == Tool::Shapes) draw_shape_options(ed);
}
