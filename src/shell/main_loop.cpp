// One pass of the main loop: sample, settle the selection outline, nudge with the arrow keys,
// show the colour under the pointer, latch and run the pressed zone, present.
#include "shell/main_loop.h"

#include <cstdlib>
#include <string>

#include "core/canvas_position.h"
#include "core/cells.h"
#include "core/view.h"
#include "effects/brush.h"
#include "files/recovery.h"
#include "gamedata/behaviours.h"
#include "kit/eyedropper.h"
#include "kit/fill.h"
#include "kit/reference_picture.h"
#include "shell/canvas_view.h"
#include "shell/frame_buttons.h"
#include "shell/history.h"
#include "shell/hot_zones.h"
#include "shell/key_table.h"
#include "shell/menu.h"
#include "shell/more_menu.h"
#include "shell/nudge.h"
#include "shell/play.h"
#include "shell/present.h"
#include "shell/shortcuts.h"
#include "shell/side_panels.h"
#include "shell/timeline_keys.h"
#include "shell/view_pan.h"
#include "tools/draw_modes.h"
#include "tools/options_panel.h"
#include "tools/selection.h"
#include "tools/shapes.h"

namespace {

constexpr int kLeftOnly = 1, kRightOnly = 2;
constexpr int kAltKey = scan::kAlt;               // both Alt keys
constexpr int kPickKey = code_of(Key::PickHeld);  // held while clicking: pick the colour
constexpr int kCycledDrawModes = 3;  // the mode button cycles Anywhere, OnPixels, BehindPixels
constexpr int kMirrorSum = 99;       // a mirrored pixel's x is 99 - x

// The colour of the UI page under the pointer, drawn in that very colour at (80, 122).
void show_colour_under_pointer(Editor& ed) {
  const int c = get_pixel(ed.gk, kUiLayer, ed.st.pointer_x, ed.st.pointer_y);
  set_text_background_on(ed.gk);
  draw_text(ed.gk, kUiLayer, padded_number(c), 80, 122, c);
  set_text_background_off(ed.gk);
}

void settle_outline(Editor& ed) {
  if (ed.outline.outline_dirty == 1 && ed.outline.outline_waits == 0) {
    rebuild_selection_outline(ed);
    ed.outline.outline_dirty = 0;
  }
}

// Whether the pointer moved more than one screen pixel, across or down, since the last dab.
bool stroke_pointer_jumped(const PressState& press, const EditorState& st) {
  return std::abs(st.pointer_x - press.stroke_pointer_x) > 1 ||
         std::abs(st.pointer_y - press.stroke_pointer_y) > 1;
}

void brush_press(Editor& ed) {
  EditorState& st = ed.st;
  // A dab that may clear mask pixels or paint outside them changes the outline.
  if (st.selection_active == 1 &&
      (st.draw_mode == DrawMode::Anywhere || st.draw_mode == DrawMode::BehindPixels ||
       st.current_colour == 0))
    ed.outline.outline_dirty = 1;
  // The dab may be placed up to half its size beyond the view's right and bottom edge.
  const int reach = st.sub_tool / 2 + 101;
  PressState& press = ed.press;
  if (st.pointer_x >= reach || st.pointer_y >= reach) {
    press.press_handled = 0;  // the stroke starts afresh where the pointer comes back
    return;
  }
  const int fx = canvas_x(ed, st.pointer_x), fy = canvas_y(ed, st.pointer_y);
  // The dab goes into the located cell. A dialog may have left another frame located (the hit
  // boxes' Cancel leaves the last frame it showed), so the frame the view shows is located here.
  locate_frame(ed, st.current_frame);
  // A pass whose pointer moved more than one screen pixel carries the stroke on from the last
  // pass's dab, so a fast move leaves no gaps. A slower one dabs once at its own position, as
  // the brush always has: at a fractional scroll a one-pixel move can land two frame pixels on,
  // and the pixel between was never painted.
  const bool joined = press.press_handled == 1 && stroke_pointer_jumped(press, st);
  if (joined) {
    stroke_brush(ed, press.stroke_x, press.stroke_y, fx, fy, st.current_colour, st.sub_tool);
  } else {
    stamp_brush(ed, fx, fy, st.current_colour, st.sub_tool);
  }
  // Mirrored painting: the same dabs about the frame's middle, x to 99 - x, after this pass's.
  if (ed.view_aids.mirror && joined) {
    stroke_brush(ed, kMirrorSum - press.stroke_x, press.stroke_y, kMirrorSum - fx, fy,
                 st.current_colour, st.sub_tool);
  } else if (ed.view_aids.mirror) {
    stamp_brush(ed, kMirrorSum - fx, fy, st.current_colour, st.sub_tool);
  }
  press.press_handled = 1;
  press.stroke_x = fx;
  press.stroke_y = fy;
  press.stroke_pointer_x = st.pointer_x;
  press.stroke_pointer_y = st.pointer_y;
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

// Alt as a press on the canvas begins picks the colour instead, with every tool but select,
// whose Alt means copy; so does I held, or a pick armed from the "More" menu, with every tool.
// The press is then used up: nothing is painted while it lasts.
bool eyedropper_press(Editor& ed) {
  if (ed.press.press_handled != 0) return false;
  const bool alt = ed.st.current_tool != Tool::Select && key_down(ed.gk, kAltKey) != 0;
  if (!alt && !ed.hands.pick_armed && key_down(ed.gk, kPickKey) == 0) return false;
  ed.hands.pick_armed = false;
  if (pick_colour_under_pointer(ed)) draw_palette(ed);
  ed.press.press_zone = kZoneUsedUp;
  return true;
}

// A press that puts one floating selection down and lifts another: the first is a step of its
// own before the second lifts.
void select_tool_press(Editor& ed) {
  if (ed.st.selection_active == 1 && tool_press_starts(ed)) {
    put_down_selection(ed);
    drop_selection(ed);
    record_put_down(ed);
  }
  select_press(ed);
}

void canvas_press(Editor& ed) {
  ed.outline.outline_waits = 1;  // the outline waits until the canvas is released
  if (eyedropper_press(ed)) return;
  switch (ed.st.current_tool) {
    case Tool::Brush: brush_press(ed); break;
    case Tool::Select: select_tool_press(ed); break;
    case Tool::Shapes: shape_press(ed); break;
    case Tool::NoAction: fill_press(ed); break;
    case Tool::Zoom:
      if (ed.press.press_handled == 0) {
        zoom_in_at(ed);
        ed.press.press_handled = 1;
      }
      break;
    default: break;
  }
}

void mode_button_press(Editor& ed) {
  if (ed.press.press_handled == 1) return;
  ed.press.press_handled = 1;
  EditorState& st = ed.st;
  st.draw_mode = static_cast<DrawMode>((static_cast<int>(st.draw_mode) + 1) % kCycledDrawModes);
  if (st.selection_active == 1) st.draw_mode = DrawMode::InSelection;
  if (st.draw_mode == DrawMode::InSelection && st.selection_active == 0)
    st.draw_mode = DrawMode::Anywhere;
  set_stamp_solid(ed.gk);
  stamp_block(ed.gk, kUiLayer, 1, 186, ed.bitmaps.draw_mode_icons[static_cast<int>(st.draw_mode)]);
  set_stamp_transparent(ed.gk);
}

// The tool follows the pointer's height wherever it is across, for as long as the press lasts.
void tool_strip_press(Editor& ed) {
  const int t = (ed.st.pointer_y - 12) / 10;
  if (t >= kToolCount) {
    ed.press.press_zone = kZoneUsedUp;
  } else if (t >= 0) {
    ed.st.current_tool = static_cast<Tool>(t);
    draw_tool_strip(ed);
  }
}

void option_toggle(Editor& ed, void (*toggle)(Editor&)) {
  if (ed.press.option_handled == 1) return;
  toggle(ed);
  ed.press.option_handled = 1;
}

void play_press(Editor& ed) {
  play_frames(ed, ed.st.mouse_buttons == kRightOnly ? 2 : 1);
  ed.press.press_zone = kZoneNone;
  // The press that stopped play is a new press: gated buttons act on its first pass.
  ed.press.hold_passes = 0;
}

void dispatch(Editor& ed) {
  const int zone = ed.press.press_zone;
  switch (zone) {
    case kZoneCanvas: canvas_press(ed); break;
    case kZoneScrollDown:
    case kZoneScrollRight:
    case kZoneScrollUp:
    case kZoneScrollLeft: scroll_arrow_press(ed, zone); break;
    case kZonePreviousFrame:
    case kZoneNextFrame:
      if (ed.press.repeat_gate == 0) frame_button_press(ed, zone);
      break;
    case kZonePlay: play_press(ed); break;
    case kZoneSubTools: sub_tool_press(ed); break;
    case kZoneModeButton: mode_button_press(ed); break;
    case kZoneSpareButton: more_menu_press(ed); break;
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
      if (is_behaviour_zone(zone)) behaviour_zone_press(ed, zone);
      break;
  }
}

void zoom_out_press(Editor& ed) {
  const EditorState& st = ed.st;
  if (st.current_tool == Tool::Zoom && st.mouse_buttons == kRightOnly &&
      ed.press.press_zone == kZoneNone && st.pointer_x < 100 && st.pointer_y < 100 &&
      ed.press.press_handled == 0 && st.zoom > 1) {
    zoom_out_at(ed);
    ed.press.press_handled = 1;
  }
}

// Gated buttons act on the first pass of a press, then at hold counts 110, 120, ...
void update_repeat_gate(PressState& press, int buttons) {
  const bool open =
      press.hold_passes == 0 || (press.hold_passes > 100 && press.hold_passes % 10 == 0);
  press.repeat_gate = open ? 0 : 1;
  if (buttons == kLeftOnly) ++press.hold_passes;
}

}  // namespace

void run_main_loop(Editor& ed) {
  for (;;) main_loop_pass(ed);
}

void main_loop_pass(Editor& ed) {
  const long frames_before = ed.gk.frames;  // a box or a dialog of this pass ends frames
  if (close_requested(ed.gk)) quit_requested(ed);
  PressState& press = ed.press;
  EditorState& st = ed.st;
  sample_pointer(ed);
  follow_reference_picture(ed);
  apply_shortcuts(ed);
  apply_timeline_keys(ed);
  settle_outline(ed);
  apply_arrow_keys(ed);
  note_changes(ed);
  read_history_keys(ed);
  keep_recovery_copy(ed);
  show_colour_under_pointer(ed);
  if (st.mouse_buttons == 0) press.press_zone = press.press_handled = press.option_handled = 0;
  pan_view(ed);
  zoom_out_press(ed);
  if (st.mouse_buttons == kRightOnly && 9 < st.pointer_x && st.pointer_x < 18 &&
      111 < st.pointer_y && st.pointer_y < 119)
    press.press_zone = kZonePlay;
  if (st.mouse_buttons == kLeftOnly && press.press_zone == kZoneNone)
    press.press_zone = latch_zone(ed, press.press_zone);
  update_repeat_gate(press, st.mouse_buttons);
  dispatch(ed);
  if (st.mouse_buttons == 0) press.hold_passes = 0;
  note_pass(ed);
  note_own_loops(ed, frames_before);
  set_window_title(ed.gk, window_title(ed));
  tell_shown_frame(ed.gk, shown_frame(ed));
  present_screen(ed);
}
