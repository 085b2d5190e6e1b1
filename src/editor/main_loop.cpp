// One pass of the main loop: sample, settle the selection outline, nudge with the arrow keys,
// show the colour under the pointer, latch and run the pressed zone, present.
#include "editor/main_loop.h"

#include <string>

#include "editor/canvas_view.h"
#include "editor/hot_zones.h"
#include "editor/menu.h"
#include "effects/brush.h"
#include "gamedata/behaviours.h"
#include "tools/selection.h"
#include "tools/shapes.h"

namespace {

constexpr int kLeftOnly = 1, kRightOnly = 2;

// The colour of the UI page under the pointer, drawn in that very colour at (80, 122).
void show_colour_under_pointer(Editor& ed) {
  const int c = get_pixel(ed.gk, kUiLayer, ed.st.pointer_x, ed.st.pointer_y);
  set_text_background_on(ed.gk);
  draw_text(ed.gk, kUiLayer, padded_number(c), 80, 122, c);
  set_text_background_off(ed.gk);
}

void settle_outline(Editor& ed) {
  if (ed.loop.outline_dirty == 1 && ed.loop.arrow_key_down == 0) {
    rebuild_selection_outline(ed);
    ed.loop.outline_dirty = 0;
  }
}

void brush_press(Editor& ed) {
  EditorState& st = ed.st;
  if (st.selection_active == 1 && (st.draw_mode == 0 || st.draw_mode == 2 || st.current_colour == 0))
    ed.loop.outline_dirty = 1;
  // The dab may be placed up to half its size beyond the view's right and bottom edge.
  const int reach = st.sub_tool / 2 + 101;
  if (st.pointer_x >= reach || st.pointer_y >= reach) return;
  const int zoom = st.zoom < 1 ? 1 : st.zoom;
  const int fx = round_even(st.scroll_x + static_cast<float>((st.pointer_x - 1) / zoom));
  const int fy = round_even(st.scroll_y + static_cast<float>((st.pointer_y - 1) / zoom));
  // The dab goes into the located cell. A dialog may have left another frame located (the hit
  // boxes' Cancel leaves the last frame it showed), so the frame the view shows is located here.
  locate_frame(ed, st.current_frame);
  stamp_brush(ed, fx, fy, st.current_colour, st.sub_tool);
}

void shape_press(Editor& ed) {
  switch (ed.st.sub_tool) {
    case 0: shape_line(ed); break;
    case 1: shape_rectangle(ed); break;
    case 2: shape_ellipse(ed); break;
    case 3: shape_polygon(ed); break;
    default: break;
  }
}

void canvas_press(Editor& ed) {
  ed.loop.arrow_key_down = 1;  // the outline waits until the canvas is released
  switch (ed.st.current_tool) {
    case 0: brush_press(ed); break;
    case 1: select_press(ed); break;
    case 2: shape_press(ed); break;
    case 5:
      if (ed.loop.press_handled == 0) {
        zoom_in_at(ed);
        ed.loop.press_handled = 1;
      }
      break;
    default: break;
  }
}

void mode_button_press(Editor& ed) {
  if (ed.loop.press_handled == 1) return;
  ed.loop.press_handled = 1;
  EditorState& st = ed.st;
  st.draw_mode = (st.draw_mode + 1) % 3;
  if (st.selection_active == 1) st.draw_mode = 3;
  if (st.draw_mode == 3 && st.selection_active == 0) st.draw_mode = 0;
  set_stamp_solid(ed.gk);
  stamp_block(ed.gk, kUiLayer, 1, 186, ed.bitmaps.draw_mode_icons[st.draw_mode]);
  set_stamp_transparent(ed.gk);
}

// The tool follows the pointer's height wherever it is across, for as long as the press lasts.
void tool_strip_press(Editor& ed) {
  const int t = (ed.st.pointer_y - 12) / 10;
  if (t >= 6) {
    ed.loop.press_zone = kZoneUsedUp;
  } else if (t >= 0) {
    ed.st.current_tool = t;
    draw_tool_strip(ed);
  }
}

void option_toggle(Editor& ed, void (*toggle)(Editor&)) {
  if (ed.loop.option_handled == 1) return;
  toggle(ed);
  ed.loop.option_handled = 1;
}

void play_press(Editor& ed) {
  play_frames(ed, ed.st.mouse_buttons == kRightOnly ? 2 : 1);
  ed.loop.press_zone = kZoneNone;
  // The press that stopped play is a new press: gated buttons act on its first pass.
  ed.loop.hold_passes = 0;
}

void dispatch(Editor& ed) {
  const int zone = ed.loop.press_zone;
  switch (zone) {
    case kZoneCanvas: canvas_press(ed); break;
    case kZoneScrollDown:
    case kZoneScrollRight:
    case kZoneScrollUp:
    case kZoneScrollLeft: scroll_arrow_press(ed, zone); break;
    case kZonePreviousFrame:
    case kZoneNextFrame:
      if (ed.loop.repeat_gate == 0) frame_button_press(ed, zone);
      break;
    case kZonePlay: play_press(ed); break;
    case kZoneSubTools: sub_tool_press(ed); break;
    case kZoneModeButton: mode_button_press(ed); break;
    case kZoneVerticalTrough:
    case kZoneHorizontalTrough: scroll_trough_press(ed, zone); break;
    case kZonePalette: palette_press(ed); break;
    case kZoneToolStrip: tool_strip_press(ed); break;
    case kZoneLineWidth: pick_line_width(ed); break;
    case kZoneBorderColour: pick_border_colour(ed); break;
    case kZoneToggleFilled: option_toggle(ed, toggle_filled); break;
    case kZoneToggleBorder: option_toggle(ed, toggle_border); break;
    case kZoneToggleClosed: option_toggle(ed, toggle_closed); break;
    default:
      if (zone >= kZoneBehaviourFirst && zone <= kZoneBehaviourLast) behaviour_zone_press(ed, zone);
      break;
  }
}

void zoom_out_press(Editor& ed) {
  const EditorState& st = ed.st;
  if (st.current_tool == 5 && st.mouse_buttons == kRightOnly && ed.loop.press_zone == kZoneNone &&
      st.pointer_x < 100 && st.pointer_y < 100 && ed.loop.press_handled == 0 && st.zoom > 1) {
    zoom_out_at(ed);
    ed.loop.press_handled = 1;
  }
}

// Gated buttons act on the first pass of a press, then at hold counts 110, 120, ...
void update_repeat_gate(MainLoopState& loop, int buttons) {
  const bool open = loop.hold_passes == 0 || (loop.hold_passes > 100 && loop.hold_passes % 10 == 0);
  loop.repeat_gate = open ? 0 : 1;
  if (buttons == kLeftOnly) ++loop.hold_passes;
}

}  // namespace

void run_main_loop(Editor& ed) {
  for (;;) main_loop_pass(ed);
}

void main_loop_pass(Editor& ed) {
  if (close_requested(ed.gk)) quit_requested(ed);
  MainLoopState& loop = ed.loop;
  EditorState& st = ed.st;
  sample_pointer(ed);
  settle_outline(ed);
  apply_arrow_keys(ed);
  show_colour_under_pointer(ed);
  if (st.mouse_buttons == 0) loop.press_zone = loop.press_handled = loop.option_handled = 0;
  zoom_out_press(ed);
  if (st.mouse_buttons == kRightOnly && 9 < st.pointer_x && st.pointer_x < 18 &&
      111 < st.pointer_y && st.pointer_y < 119)
    loop.press_zone = kZonePlay;
  if (st.mouse_buttons == kLeftOnly && loop.press_zone == kZoneNone)
    loop.press_zone = latch_zone(ed, loop.press_zone);
  update_repeat_gate(loop, st.mouse_buttons);
  dispatch(ed);
  if (st.mouse_buttons == 0) loop.hold_passes = 0;
  present_screen(ed);
}
