// The options panel of the shape tools (width list, border colour palette, check boxes) and the
// handlers of its hot zones. The panel is always redrawn from the fields, never read back.
#include "tools/options_panel.h"

#include <string>

#include "core/zones.h"

namespace {

constexpr int kPolygon = 3;

void draw_width_list(Editor& ed) {
  GraphicsKit& gk = ed.gk;
  draw_rect(gk, kUiLayer, 119, 134, 169, 199, kColourWhite);
  draw_text(gk, kUiLayer, "Width:", 121, 136, kColourWhite);
  for (int k = 1; k <= 6; ++k)
    fill_rect(gk, kUiLayer, 121, 150 + 7 * k, 167, 149 + 8 * k, kColourWhite);
  // A width of 0 is only the mark of a switched-off border.
  if (ed.st.line_width == 0) ed.st.line_width = 1;
  if (ed.st.border_on == 0) ed.st.line_width = 0;
  const float w = static_cast<float>(ed.st.line_width);
  draw_rect(gk, kUiLayer, 120, round_even(7.5f * w + 146), 168, round_even(7.5f * w + 153),
            kColourHighlight);
}

void draw_border_palette(Editor& ed) {
  GraphicsKit& gk = ed.gk;
  draw_rect(gk, kUiLayer, 191, 134, 256, 199, kColourWhite);
  for (int g = 0; g < 16; ++g)
    for (int q = 0; q < 16; ++q)
      fill_rect(gk, kUiLayer, 192 + 4 * q, 135 + 4 * g, 195 + 4 * q, 138 + 4 * g, q + 16 * g);
  const int colour = ed.st.border_colour & 0xFF, q = colour % 16, g = colour / 16;
  // The two right-hand columns hold light colours on which a white box would not show.
  draw_rect(gk, kUiLayer, 192 + 4 * q, 135 + 4 * g, 195 + 4 * q, 138 + 4 * g,
            q > 13 ? kColourEmpty : kColourWhite);
  draw_text(gk, kUiLayer, "Border Color:", 192, 112, kColourWhite);
  draw_text(gk, kUiLayer, "Color:", 192, 122, colour);
  set_text_background_on(gk);
  draw_text(gk, kUiLayer, std::to_string(colour), 248, 122, kColourWhite);
  set_text_background_off(gk);
}

void draw_check_box(Editor& ed, const char* label, int y, int on) {
  GraphicsKit& gk = ed.gk;
  draw_text(gk, kUiLayer, label, 160, y, kColourWhite);
  draw_rect(gk, kUiLayer, 224, y, 232, y + 8, kColourWhite);
  if (on != 1) return;
  draw_line(gk, kUiLayer, 224, y, 232, y + 8, kColourWhite);
  draw_line(gk, kUiLayer, 232, y, 224, y + 8, kColourWhite);
}

// A check box toggles once per press, however long the label is held.
bool first_pass_of_press(Editor& ed) {
  if (ed.press.option_handled == 1) return false;
  ed.press.option_handled = 1;
  return true;
}

}  // namespace

void clear_options_area(Editor& ed) {
  fill_rect(ed.gk, kUiLayer, 133, 12, 319, 199, kColourEmpty);
  fill_rect(ed.gk, kUiLayer, 90, 133, 179, 199, kColourEmpty);
}

void draw_shape_options(Editor& ed) {
  draw_width_list(ed);
  if (ed.st.sub_tool > 0) {
    draw_border_palette(ed);
    draw_check_box(ed, "Filled:", 80, ed.st.filled_on);
    draw_check_box(ed, "Border:", 90, ed.st.border_on);
  }
  if (ed.st.sub_tool == kPolygon) draw_check_box(ed, "Closed:", 100, ed.st.closed_on);
}

// The handlers below run only while the shape tool is current (their zones require it), so the
// panel they redraw is the shape options.
void redraw_shape_options(Editor& ed) {
  clear_options_area(ed);
  if (ed.st.current_tool == Tool::Shapes) draw_shape_options(ed);
}

// Rows 149-159 give width 1, then eight rows per width up to 6 at 192-199.
void pick_line_width(Editor& ed) {
  const int y = ed.st.pointer_y;
  if (y > 138)
    ed.st.line_width = (y - 152) / 8 + 1;
  else
    ed.press.press_zone = kZoneUsedUp;
  redraw_shape_options(ed);
}

void pick_border_colour(Editor& ed) {
  const int x = ed.st.pointer_x, y = ed.st.pointer_y;
  if (x > 191 && x < 256 && y > 134 && y < 199)
    ed.st.border_colour = (x - 192) / 4 + 16 * ((y - 135) / 4);
  redraw_shape_options(ed);
}

// The rules keep at least one of border and interior on, and an open polygon unfilled.
void toggle_filled(Editor& ed) {
  EditorState& s = ed.st;
  if (first_pass_of_press(ed)) {
    s.filled_on = 1 - s.filled_on;
    if (s.filled_on == 0 && s.border_on == 0) s.border_on = 1;
    if (s.sub_tool == kPolygon && s.closed_on == 0) s.filled_on = 0;
  }
  redraw_shape_options(ed);
}

// Switching the border off keeps its width for when it comes back on.
void toggle_border(Editor& ed) {
  EditorState& s = ed.st;
  if (first_pass_of_press(ed)) {
    s.border_on = 1 - s.border_on;
    if (s.border_on == 0 && s.filled_on == 0) {
      s.closed_on = 1;
      s.filled_on = 1;
    }
    if (s.border_on == 0) {
      s.saved_line_width = s.line_width;
      s.line_width = 0;
    } else {
      s.line_width = s.saved_line_width;
    }
  }
  redraw_shape_options(ed);
}

void toggle_closed(Editor& ed) {
  EditorState& s = ed.st;
  if (first_pass_of_press(ed)) {
    s.closed_on = 1 - s.closed_on;
    if (s.closed_on == 0) {
      s.filled_on = 0;
      s.border_on = 1;
    }
  }
  redraw_shape_options(ed);
}
